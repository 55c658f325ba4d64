#pragma once
// The tween library's front: starters that make a tween of one property, and the manager that
// owns every running tween and moves them on once a frame.
//
// Every tween belongs to an owner object (a transform's game object, or the component whose
// property it drives) and is dropped without a word, callback included, once that owner is
// destroyed. Starters return a TweenHandle for the fluent settings and for Kill:
//
//   Tweens::Scale(button.transform(), 0.98f, 0.2f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo)
//       .SetUpdate(true);
//
// Each engine owns its tweens (a subsystem, made on the first tween); its frame calls Update once
// (after timed calls and coroutines), and they go with the engine. Callbacks may start and kill tweens freely, even during Update: a
// tween started then first moves in the next Update, and nothing is freed while a loop walks the
// tweens. Everything here runs on the main thread.
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenTrack.h"

namespace hunt {

// An object a tween can belong to: an Object itself (a component), or anything with a game object.
template <class T>
concept TweenOwned = std::derived_from<T, Object> || requires(T& t) {
  { t.gameObject() } -> std::convertible_to<GameObject&>;
};

template <class T>
concept AnchoredPositionTarget = TweenOwned<T> && requires(T& t, Vector2 v) {
  { t.anchoredPosition() } -> std::convertible_to<Vector2>;
  t.SetAnchoredPosition(v);
};
template <class T>
concept AnchoredPosition3DTarget = TweenOwned<T> && requires(T& t, Vector3 v) {
  { t.anchoredPosition3D() } -> std::convertible_to<Vector3>;
  t.SetAnchoredPosition3D(v);
};
template <class T>
concept ColorTarget = TweenOwned<T> && requires(T& t, Color c) {
  { t.color() } -> std::convertible_to<Color>;
  t.SetColor(c);
};
template <class T>
concept AlphaTarget = TweenOwned<T> && requires(T& t, float a) {
  { t.alpha() } -> std::convertible_to<float>;
  t.SetAlpha(a);
};
template <class T>
concept FillTarget = TweenOwned<T> && requires(T& t, float f) {
  { t.fillAmount() } -> std::convertible_to<float>;
  t.SetFillAmount(f);
};

class Tweens {
 public:
  // ---- Starters: from the property's value when the tween starts to `end` over `duration` ----
  // [duration: s, Limit: >= 0, 0 jumps to the end at the first update; negative or NaN taken as 0]

  // World position of a transform [(x, y, z) world units].
  static TweenHandle Move(Transform& transform, Vector3 end, float duration);
  // Local position of a transform [(x, y, z) in the parent's space].
  static TweenHandle LocalMove(Transform& transform, Vector3 end, float duration);
  // Local rotation, the shortest way from the current one to Euler angles `endDeg` [degrees].
  static TweenHandle LocalRotate(Transform& transform, Vector3 endDeg, float duration);
  // Local scale to (s, s, s) [factor].
  static TweenHandle Scale(Transform& transform, float end, float duration);

  // Anchored position of a UI rectangle [(x, y) canvas units].
  template <AnchoredPositionTarget T>
  static TweenHandle AnchorPos(T& target, Vector2 end, float duration) {
    T* p = &target;
    return Start(OwnerOf(target), Track<Vector2>([p] { return Vector2(p->anchoredPosition()); },
                                                 [p](Vector2 v) { p->SetAnchoredPosition(v); }, end),
                 duration);
  }
  // 3D anchored position of a UI rectangle [(x, y, z) canvas units].
  template <AnchoredPosition3DTarget T>
  static TweenHandle AnchorPos3D(T& target, Vector3 end, float duration) {
    T* p = &target;
    return Start(OwnerOf(target), Track<Vector3>([p] { return Vector3(p->anchoredPosition3D()); },
                                                 [p](Vector3 v) { p->SetAnchoredPosition3D(v); }, end),
                 duration);
  }
  // Colour of a graphic (picture, text) [RGBA 0..1].
  template <ColorTarget T>
  static TweenHandle Color(T& target, ::hunt::Color end, float duration) {
    T* p = &target;
    return Start(OwnerOf(target), Track<::hunt::Color>([p] { return ::hunt::Color(p->color()); },
                                                       [p](::hunt::Color c) { p->SetColor(c); }, end),
                 duration);
  }
  // Opacity of a panel group [0..1].
  template <AlphaTarget T>
  static TweenHandle Fade(T& target, float end, float duration) {
    T* p = &target;
    return Start(OwnerOf(target),
                 Track<float>([p] { return float(p->alpha()); }, [p](float a) { p->SetAlpha(a); }, end), duration);
  }
  // Fill amount of a picture [0..1].
  template <FillTarget T>
  static TweenHandle Fill(T& target, float end, float duration) {
    T* p = &target;
    return Start(OwnerOf(target),
                 Track<float>([p] { return float(p->fillAmount()); }, [p](float f) { p->SetFillAmount(f); }, end),
                 duration);
  }
  // Any value reached through a getter and a setter, belonging to `owner` [owner: not null, getter and
  // setter: not empty; otherwise an error is logged and a dead handle returned]. Quaternions go the
  // shortest way.
  template <TweenValue V>
  static TweenHandle To(Object* owner, std::type_identity_t<std::function<V()>> getter,
                        std::type_identity_t<std::function<void(V)>> setter, V end, float duration) {
    if (!owner || !getter || !setter) {
      RejectTo(owner != nullptr);
      return {};
    }
    return Start(*owner, Track<V>(std::move(getter), std::move(setter), end), duration);
  }

  // ---- Manager ----
  // Moves every tween on: game-time tweens by `deltaTime`, unscaled ones by `unscaledDeltaTime`
  // [s; Limit: >= 0, negative or NaN taken as 0]. Completes the tweens that end, in start order.
  static void Update(float deltaTime, float unscaledDeltaTime);
  // Stops one tween; with `complete`, first puts its property at the end value and runs its
  // callback. False when the handle was already dead.
  static bool Kill(TweenHandle handle, bool complete = false);
  // Stops every running tween (see Kill). Tweens that callbacks start meanwhile keep running.
  // Returns how many were stopped [>= 0].
  static int KillAll(bool complete = false);
  // Stops every tween whose target is `target` (see Tween::SetTarget; by default its owner) [null: none].
  static int KillTarget(Object* target, bool complete = false);
  // Tweens running now, those in their delay included [>= 0].
  static int ActiveCount();
  // Drops every tween without completing it; handles made before read as dead for good.
  static void Reset();
  // The running tween behind `handle`, or null.
  static Tween* Find(TweenHandle handle);

 private:
  template <class T>
  static Object& OwnerOf(T& target) {
    if constexpr (std::derived_from<T, Object>) return target;
    else return target.gameObject();
  }
  template <class V>
  static std::unique_ptr<TweenTrack> Track(std::function<V()> getter, std::function<void(V)> setter, V end) {
    return std::make_unique<ValueTrack<V>>(std::move(getter), std::move(setter), end);
  }
  static TweenHandle Start(Object& owner, std::unique_ptr<TweenTrack> track, float duration);
  static void RejectTo(bool hadOwner);
  // Marks `tween` dead (its handle reads dead from now on); with `runCallback`, then runs its callback.
  static void Finish(Tween& tween, bool runCallback);
  // Kills one live tween (see Kill). False when it was dead already or its owner is gone.
  static bool KillOne(Tween& tween, bool complete);
  // Frees dead tweens and lets pending ones join the list; does nothing while a loop walks the tweens.
  static void Compact();
};

}  // namespace hunt
