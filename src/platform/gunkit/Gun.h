#pragma once
// A gun: fires bullets at its fire rate, zooms its camera through a list of fields of view picked by
// index, nudges its aim offset, plays its shot and bolt sounds, and reloads its magazine.
//
// A shot leaves from the bullet spawn point (the muzzle point, else the gun itself) towards the point
// the camera looks at: the first collider on the camera's forward ray within `range`, else the point
// `range` ahead, so bullets meet what the crosshair covers. Without a camera it flies along the
// spawn point's forward. The fire rate and the reload count game time, like everything else.
//
// Zoom: while `zooming` the camera's field of view is zoomFovs[zoomIndex]; otherwise `defaultFov`.
// The camera is `camera`, else Camera::main() when the gun needs it.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace hunt {

class AudioSource;
class Bullet;
class Camera;

class Gun : public Component {
  HUNT_COMPONENT(Gun)

 public:
  Gun() = default;
  // A copy is loaded, unzoomed, and has fired nothing.
  Gun(const Gun& other);

  void Awake() override;
  void OnDisable() override;
  void RemapRefs(const CloneMap& map) override;

  // ---- Firing ----
  // Fires one shot when the gun is active, not reloading, has a round, and 1 / fireRate seconds of
  // game time have passed since its last shot; an empty magazine starts a reload instead
  // [returns true when a bullet left the gun].
  bool Fire();
  // Whether Fire would shoot now.
  bool CanFire() const;
  // The bullet of the last shot, or null once it is gone.
  Bullet* currentBullet() const;
  // Leaves the impact effect of this gun's bullets at `point`, facing along `normal` [world].
  void PlayImpactEffect(Vector3 point, Vector3 normal);

  // ---- Zoom ----
  bool zooming() const { return zooming_; }
  // Raises (true) or lowers the zoom and sets the camera's field of view to match.
  void SetZooming(bool on);
  void ToggleZoom() { SetZooming(!zooming_); }
  // Picks zoomFovs[index] [Limit: 0..zoomFovs.size()-1; clamped into it with a warning]; the camera
  // takes it at once while zooming, else when the zoom is next raised.
  void SetZoomIndex(int index);
  // Moves the zoom index by `delta` steps (the scroll wheel gives -1 / +1), clamped to the list.
  void ZoomStep(int delta);
  int zoomIndex() const { return zoomIndex_; }
  // The field of view the gun asks of its camera now [degrees].
  float currentFov() const;

  // ---- Aim offset ----
  // Sets the aim offset [steps of aimOffsetStep metres; x right, y up] and moves the gun off its
  // rest position by it (its spawn and muzzle points, as its children, move along).
  void SetAimOffset(Vector2 offset);
  // Adds `delta` to the aim offset (the Z, X, C, V keys give (0, -1), (0, 1), (-1, 0), (1, 0)).
  void AddAimOffset(Vector2 delta) { SetAimOffset(aimOffset_ + delta); }
  Vector2 aimOffset() const { return aimOffset_; }

  // ---- Magazine ----
  // Starts a reload that fills the magazine after reloadTime seconds of game time; refused while
  // reloading, with a full magazine, or when the magazine is unlimited [returns true when started].
  bool Reload();
  bool reloading() const { return reloading_; }

  float damage = 50;            // per bullet, before the hit receiver's multiplier [Limit: >= 0]
  float fireRate = 1;           // shots per second of game time [Limit: > 0; otherwise the gun does not fire]
  float hitForce = 10;          // push of a bullet on what it strikes [N s, Limit: >= 0]
  float range = 300;            // bullet flight and aiming ray [m, Limit: > 0]
  float bulletSpeed = 300;      // [m/s of game time, Limit: >= 0]
  std::vector<float> zoomFovs;  // fields of view by zoom index [degrees, each 1..179]
  float defaultFov = 60;        // field of view while not zooming [degrees, 1..179]
  Ref<Camera> camera;           // the camera it aims and zooms with; null: Camera::main()
  float aimOffsetStep = 0.01f;  // metres per aim-offset step
  Ref<AudioSource> audioSource; // plays the sounds; null: the gun object's own AudioSource, if any
  std::string shotSound;        // clip played as a shot leaves
  std::string boltSound;        // clip played boltDelay seconds after a shot, and as a reload starts
  float boltDelay = 0.5f;       // [s of game time, Limit: >= 0]
  Ref<GameObject> muzzlePoint;  // where the muzzle flash appears
  Ref<GameObject> muzzleFlash;  // template of the flash left at the muzzle for each shot; null: none
  float muzzleFlashTime = 0.1f; // [s of game time, Limit: >= 0]
  Ref<GameObject> bulletSpawn;  // where bullets start; null: the muzzle point, else the gun
  Ref<GameObject> bulletTemplate;  // object carrying a Bullet to copy for each shot; null: a plain bullet
  int magazineSize = 5;         // rounds per magazine [0: unlimited]
  int ammo = 5;                 // rounds left; filled when the gun wakes [0..magazineSize]
  float reloadTime = 1.5f;      // [s of game time, Limit: >= 0]
  int shotsFired = 0;           // [>= 0]

 private:
  Camera* AimCamera() const;
  AudioSource* Audio() const;
  Transform& SpawnTransform();
  void ApplyFov();
  void PlaySound(const std::string& clip);

  bool zooming_ = false;
  int zoomIndex_ = 0;
  Vector2 aimOffset_;
  Vector3 restPosition_;
  bool reloading_ = false;
  bool hasFired_ = false;
  double lastShotTime_ = 0;
  LogOnce rateWarning_;  // once per gun (a copy of a gun that said it stays quiet)
  Ref<Bullet> currentBullet_;
};

}  // namespace hunt
