/*
 * Makes each non-null service of a set the current one on construction and clears it again on
 * destruction. The pointers are borrowed, so the services must stay alive as long as this object
 * does.
 */
#include "platform/app/services.h"

#include "platform/ads/ad_service.h"
#include "platform/audio/audio_system.h"
#include "platform/core/trace.h"
#include "platform/data/data_index.h"
#include "platform/data/settings.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_system.h"

namespace engine {

// The previous current service is not remembered: destruction sets null and does not bring an
// earlier one back.
Services::Services(const Set& set)
    : set_(set) {
    if (set_.data) DataIndex::setCurrent(set_.data);
    if (set_.settings) Settings::setCurrent(set_.settings);
    if (set_.audio) AudioSystem::setCurrent(set_.audio);
    if (set_.ads) AdService::setCurrent(set_.ads);
    if (set_.input) InputSystem::setCurrent(set_.input);
    if (set_.ui) UiSystem::setCurrent(set_.ui);
    if (set_.trace) Trace::setSink(set_.trace);
}

Services::~Services() {
    // In reverse, and only those nobody replaced since.
    if (set_.trace && Trace::sink() == set_.trace) Trace::setSink(nullptr);
    if (set_.ui && UiSystem::current() == set_.ui) UiSystem::setCurrent(nullptr);
    if (set_.input && InputSystem::current() == set_.input) InputSystem::setCurrent(nullptr);
    // This current() returns a reference, so its address is compared; the pointer-returning ones
    // are compared directly.
    if (set_.ads && &AdService::current() == set_.ads) AdService::setCurrent(nullptr);
    if (set_.audio && &AudioSystem::current() == set_.audio) AudioSystem::setCurrent(nullptr);
    if (set_.settings && &Settings::current() == set_.settings) Settings::setCurrent(nullptr);
    if (set_.data && DataIndex::current() == set_.data) DataIndex::setCurrent(nullptr);
}

}  // namespace engine
