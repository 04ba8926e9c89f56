/*
 * Plays one skeleton's animations on a game object. Each animate call advances the player, which
 * writes reached display keys into the pose and fills the pending outputs, and deliver then passes
 * those to the object's methods and the listeners. Bone and colour values are blended separately,
 * in refreshPose, when drawing or a bone query needs them; poseDirty_ connects the two halves.
 * pose_ and player_ are created and dropped together in setSkeleton, and ensureBuilt calls that
 * when the skeleton field no longer matches data_.
 */
#include "platform/animation/skeleton_animation.h"

#include <algorithm>

#include "platform/animation/animation_player.h"
#include "platform/animation/skeleton_pose.h"
#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace engine {
namespace {
// currentAnimation returns a reference, so its "nothing plays" answer needs a string that outlives
// the call.
const std::string kNone;
}  // namespace

// Outputs of one advance, kept between frames so delivery does not allocate.
struct SkeletonAnimation::Pending {
    std::vector<AnimationOutput> outputs;
};

void SkeletonAnimation::describe(ClassBuilder<SkeletonAnimation>& c) {
    c.field("skeleton", &SkeletonAnimation::skeleton);
    c.field("animation", &SkeletonAnimation::animation);
    c.field("loop", &SkeletonAnimation::loop);
    c.field("timeScale", &SkeletonAnimation::timeScale);
}

SkeletonAnimation::SkeletonAnimation() = default;
SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::setSkeleton(const SkeletonData* data) {
    data_ = data;
    // The field follows data_, otherwise ensureBuilt would see a difference and rebuild from the
    // field's previous value.
    skeleton.ptr = data;
    skeleton.name = data ? data->name : std::string();
    pose_.reset();
    player_.reset();
    if (!data) return;
    pose_ = std::make_unique<SkeletonPose>(*data);
    player_ = std::make_unique<AnimationPlayer>(*data);
    // Kept across skeleton changes, because a listener may call setSkeleton while deliver walks
    // this vector. After the first call the capacity is already at least 16, so reserve moves
    // nothing.
    if (!pending_) pending_ = std::make_unique<Pending>();
    pending_->outputs.reserve(16);
}

void SkeletonAnimation::ensureBuilt() {
    // The field may have been set since (data loading, code).
    if (skeleton.get() != data_) setSkeleton(skeleton.get());
}

void SkeletonAnimation::awake() {
    ensureBuilt();
    if (animation.empty() || !player_) return;
    int index = data_->findAnimation(animation);
    if (index < 0) {
        log::warning("skeleton '" + data_->name + "' on object '" + gameObject().name() + "': no animation named '" + animation + "'");
        return;
    }
    // A play count of 0 is endless and -1 takes the animation's own. With "repeat": 3 in the data,
    // loop set gives endless play and loop unset gives three rounds.
    player_->play(0, index, 0, loop ? 0 : -1);
    player_->applyStartDisplays(index, *pose_);
    poseDirty_ = true;
    // The first frame shows the animation's start, not the bones' own pose.
    poseDirty_ = true;
}

// Common first step of play and fadeIn. An index of 0 or more also means that player_, pose_ and
// data_ are set, so the callers use them without further checks.
int SkeletonAnimation::resolve(std::string_view name) {
    ensureBuilt();
    if (!player_) {
        log::warning("object '" + gameObject().name() + "' has no skeleton to play '" + std::string(name) + "' on");
        return -1;
    }
    int index = data_->findAnimation(name);
    if (index < 0) log::warning("skeleton '" + data_->name + "' on object '" + gameObject().name() + "': no animation named '" + std::string(name) + "'");
    return index;
}

bool SkeletonAnimation::play(int layer, std::string_view name) {
    int index = resolve(name);
    if (index < 0) return false;
    player_->play(layer, index, 0);
    player_->applyStartDisplays(index, *pose_);
    poseDirty_ = true;
    return true;
}

bool SkeletonAnimation::fadeIn(int layer, std::string_view name, float fadeSeconds) {
    int index = resolve(name);
    if (index < 0) return false;
    player_->play(layer, index, std::max(0.0f, fadeSeconds));
    player_->applyStartDisplays(index, *pose_);
    poseDirty_ = true;
    return true;
}

bool SkeletonAnimation::fadeIn(int layer, std::string_view name) {
    int index = resolve(name);
    if (index < 0) return false;
    player_->play(layer, index, data_->animations[index].fadeIn);
    player_->applyStartDisplays(index, *pose_);
    poseDirty_ = true;
    return true;
}

void SkeletonAnimation::stop(int layer) {
    ensureBuilt();
    // The player is not given the pose here, so slots keep the displays they had; only the blended
    // values change at the next refresh.
    if (player_) player_->stop(layer);
    poseDirty_ = true;
}

const std::string& SkeletonAnimation::currentAnimation(int layer) const {
    const AnimationData* a = player_ ? player_->current(layer) : nullptr;
    return a ? a->name : kNone;
}

bool SkeletonAnimation::isComplete(int layer) const {
    // Without a player the answer is true, so code waiting for the end of an animation does not
    // wait for ever on an object without a skeleton.
    return !player_ || player_->isComplete(layer);
}

float SkeletonAnimation::currentTime(int layer) const {
    return player_ ? player_->currentTime(layer) : 0.0f;
}

float SkeletonAnimation::layerWeight(int layer) const {
    return player_ ? player_->layerWeight(layer) : 0.0f;
}

bool SkeletonAnimation::setSlotDisplay(std::string_view slot, int index) {
    ensureBuilt();
    if (!pose_) return false;
    int s = data_->findSlot(slot);
    // The slot index is tested first because the display count is read through it. A slot with 3
    // displays accepts -1 to 2.
    if (s < 0 || index < -1 || index >= static_cast<int>(data_->slots[s].displays.size())) return false;
    // poseDirty_ is left alone: displays are read straight from the pose and are not part of the
    // blend. A display key reached later replaces this choice.
    pose_->setDisplay(s, index);
    return true;
}

int SkeletonAnimation::slotDisplay(std::string_view slot) const {
    if (!pose_) return -1;
    int s = data_->findSlot(slot);
    return s < 0 ? -1 : pose_->display(s);
}

SkeletonAnimation::ListenerId SkeletonAnimation::addEventListener(EventListener listener) {
    // Both kinds of listener draw from one counter, so an id alone is enough for removeListener.
    // Ids start at 1, which leaves 0 free to mark a removed entry.
    ListenerId id = nextListener_++;
    // While delivering, the list is being walked: join after this delivery.
    (delivering_ ? joining_ : listeners_).push_back(Listener{id, std::move(listener), {}});
    return id;
}

SkeletonAnimation::ListenerId SkeletonAnimation::addCompleteListener(CompleteListener listener) {
    ListenerId id = nextListener_++;
    (delivering_ ? joining_ : listeners_).push_back(Listener{id, {}, std::move(listener)});
    return id;
}

void SkeletonAnimation::removeListener(ListenerId id) {
    auto matches = [id](const Listener& l) { return l.id == id; };
    if (delivering_) {
        // Cleared now (so it hears nothing more), removed after the delivery.
        for (Listener& l : listeners_)
            if (l.id == id) l.id = 0;
        // A listener added and removed within the same delivery is still in joining_, which nobody
        // is walking, so it can be erased at once.
        joining_.erase(std::remove_if(joining_.begin(), joining_.end(), matches), joining_.end());
        return;
    }
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), matches), listeners_.end());
}

void SkeletonAnimation::animate(float dt) {
    ensureBuilt();
    // A listener advancing its own skeleton would clear what is being delivered.
    if (!player_ || delivering_) return;
    player_->advance(dt * std::max(0.0f, timeScale), *pose_, pending_->outputs);
    poseDirty_ = true;
    if (!pending_->outputs.empty()) deliver();
}

void SkeletonAnimation::deliver() {
    delivering_ = true;
    GameObject& object = gameObject();
    // Listeners may play other animations, which only changes what the next
    // frame advances; the outputs point into the skeleton data, which stays.
    for (const AnimationOutput& o : pending_->outputs) {
        if (object.destroyed()) break;  // a "DEATH" event ended it: nothing more happens to it
        // Message events go to the object alone; listeners do not hear them.
        if (o.kind == AnimationOutput::Kind::Event && o.event->type == EventType::Message) {
            object.sendMessage(o.event->method);
            continue;
        }
        // destroyed() is asked again before each listener, since the one before may have ended the
        // object.
        for (size_t i = 0; i < listeners_.size() && !object.destroyed(); ++i) {
            // The reference stays valid during the callback: while delivering_ is set, additions
            // go to joining_ and removals only zero the id, so listeners_ does not move.
            Listener& l = listeners_[i];
            if (l.id == 0) continue;
            if (o.kind == AnimationOutput::Kind::Event) {
                if (l.onEvent) l.onEvent(o.event->name, o.animation->name);
            } else if (l.onComplete) {
                l.onComplete(o.layer, o.animation->name);
            }
        }
    }
    // Reached after the early break too, so the flag does not stay set. Marked entries go first,
    // then the new ones join at the end and hear their first output in the next delivery.
    delivering_ = false;
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return l.id == 0; }), listeners_.end());
    for (Listener& l : joining_) listeners_.push_back(std::move(l));
    joining_.clear();
}

void SkeletonAnimation::refreshPose() const {
    if (!poseDirty_ || !pose_ || !player_) return;
    // A const method may write here because unique_ptr does not pass its constness on to the pose.
    // Several queries between two changes share one blend.
    player_->apply(*pose_);
    poseDirty_ = false;
}

void SkeletonAnimation::forEachVisibleSlot(const std::function<void(const SlotDraw&)>& fn) const {
    if (pose_) forEachVisibleSlot(objectWorld(), fn);
}

void SkeletonAnimation::forEachVisibleSlot(const Affine2& object, const std::function<void(const SlotDraw&)>& fn) const {
    if (!pose_) return;
    refreshPose();
    const auto& slots = data_->slots;
    for (size_t i = 0; i < slots.size(); ++i) {
        int d = pose_->display(static_cast<int>(i));
        if (d < 0 || d >= static_cast<int>(slots[i].displays.size())) continue;
        const DisplayData& display = slots[i].displays[d];
        if (display.picture.empty()) continue;
        // The rightmost transform applies first: display offset, then bone, then object. The
        // picture name is a view into the skeleton data, so it must not be kept longer than that
        // data.
        fn(SlotDraw{display.picture, object * pose_->boneWorld(slots[i].bone) * display.local, pose_->color(static_cast<int>(i)), static_cast<int>(i)});
    }
}

Affine2 SkeletonAnimation::boneWorld(std::string_view bone) const {
    int b = data_ ? data_->findBone(bone) : -1;
    // This is the plain identity, without even the object's own position.
    if (b < 0 || !pose_) return {};
    refreshPose();
    return objectWorld() * pose_->boneWorld(b);
}

Affine2 SkeletonAnimation::objectWorld() const {
    Affine2 m;
    // Walks from the object up to the root, putting each parent on the left: for a child C under P
    // under R the result is R * P * C. Nothing is cached, so each call walks the whole chain.
    for (const Transform* t = &transform(); t; t = t->parent()) m = Affine2::trs(t->localPosition(), t->localRotation(), t->localScale()) * m;
    return m;
}

}  // namespace engine
