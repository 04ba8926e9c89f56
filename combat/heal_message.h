#pragma once

#include "platform/core/ref.h"

namespace game {

// The filled arguments of the message "事件响应_治疗" (the other seven of its
// ten entries are never used).
struct 治疗参数 {
    engine::ObjectRef 治疗目标;
    engine::ObjectRef 治疗者;  // may be absent; not used by the record
    float 治疗值 = 0;
};

}  // namespace game
