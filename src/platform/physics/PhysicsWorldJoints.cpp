// Joints: each CharacterJoint becomes a Bullet cone-twist constraint once its bodies are in the world.
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace hunt {
using namespace physics_detail;

void PhysicsWorld::Impl::DropJoints(const btRigidBody* r) {
  for (auto& j : joints) {
    if (j->constraint && (j->a == r || j->b == r)) {
      world.removeConstraint(j->constraint.get());
      j->constraint.reset();
      j->a = j->b = nullptr;
    }
  }
}

void PhysicsWorld::Impl::ConnectJoints() {
  for (auto& je : joints) {
    CharacterJoint& j = *je->joint;
    if (je->framed && je->toBody && !je->framedWith && !j.connectedBody) {
      if (!je->broken) {
        je->broken = true;
        Log::Info("CharacterJoint '{}' broke: its connected body is gone", j.gameObject().name());
      }
      continue;
    }
    if (je->framed && JointSettings::Of(j) != je->settings) {
      // Set up anew (a builder fills the fields after AddComponent): frame it again.
      if (je->constraint) world.removeConstraint(je->constraint.get());
      je->constraint.reset();
      je->a = je->b = nullptr;
      je->framed = je->broken = false;
      je->toBody = false;
    }
    if (je->constraint || je->broken) continue;
    auto own = bodyOf.find(&j.gameObject());
    if (own == bodyOf.end()) continue;
    Entry* ea = BodyEntry(*own->second);
    if (!ea) continue;
    Rigidbody* other = j.connectedBody.get();
    if (other == own->second) {
      // Said once; a new connectedBody counts as a change of settings and tries again.
      je->broken = je->framed = true;
      je->settings = JointSettings::Of(j);
      Log::Error("CharacterJoint '{}' is connected to its own body", j.gameObject().name());
      continue;
    }
    Entry* eb = nullptr;
    if (other) {
      eb = BodyEntry(*other);
      if (!eb) continue;  // waits until the connected body is in the world
    }
    if (!je->framed) Frame(*je, *ea, eb);
    btRigidBody& b = eb ? *eb->rigid : btTypedConstraint::getFixedBody();
    auto c = std::make_unique<btConeTwistConstraint>(*ea->rigid, b, je->frameA, je->frameB);
    auto rad = [](float deg) { return (std::isfinite(deg) ? std::clamp(deg, 0.0f, 180.0f) : 0.0f) * kDeg2Rad; };
    // Bullet's first swing span turns about the frame's z axis, its second about y (our swing1).
    c->setLimit(rad(j.swing2Limit), rad(j.swing1Limit), rad((j.highTwistLimit - j.lowTwistLimit) * 0.5f));
    world.addConstraint(c.get(), true);
    je->a = ea->rigid;
    je->b = eb ? eb->rigid : nullptr;
    je->constraint = std::move(c);
  }
}

void PhysicsWorld::Impl::Frame(JointEntry& je, const Entry& ea, const Entry* eb) {
  const CharacterJoint& j = *je.joint;
  Vector3 x = j.axis.normalized();
  if (x.sqrMagnitude() == 0) x = Vector3::right();
  Vector3 y = (j.swingAxis - x * Vector3::Dot(j.swingAxis, x)).normalized();
  if (y.sqrMagnitude() == 0) {
    y = Vector3::Cross(x, std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::right()).normalized();
  }
  const Vector3 z = Vector3::Cross(x, y);
  btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  // Bullet's twist range is symmetric: turn the frame to the middle of ours.
  const float low = std::isfinite(j.lowTwistLimit) ? j.lowTwistLimit : 0;
  const float high = std::isfinite(j.highTwistLimit) ? j.highTwistLimit : 0;
  basis = basis * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), (low + high) * 0.5f * kDeg2Rad));
  const btTransform& aWorld = ea.rigid->getWorldTransform();
  const btVector3 anchor = ToBt(j.gameObject().transform().TransformPoint(j.anchor));
  je.frameA = btTransform(basis, aWorld.inverse() * anchor);
  const btTransform world = aWorld * je.frameA;
  je.frameB = eb ? eb->rigid->getWorldTransform().inverse() * world : world;
  je.framed = true;
  je.toBody = eb != nullptr;
  je.framedWith = eb ? eb->body : nullptr;
  je.settings = JointSettings::Of(j);
}

// ---- Joints coming and going ----

void PhysicsWorld::AddJoint(CharacterJoint& j) {
  j.world_ = this;
  auto je = std::make_unique<JointEntry>();
  je->joint = &j;
  impl_->joints.push_back(std::move(je));  // connects at the next step, once its fields are set
}

void PhysicsWorld::RemoveJoint(CharacterJoint& j) {
  Impl& w = *impl_;
  for (auto& je : w.joints)
    if (je->joint == &j && je->constraint) w.world.removeConstraint(je->constraint.get());
  std::erase_if(w.joints, [&j](const auto& je) { return je->joint == &j; });
  j.world_ = nullptr;
}

void PhysicsWorld::Forget(CharacterJoint& j) { RemoveJoint(j); }

bool PhysicsWorld::IsConnected(const CharacterJoint& j) const {
  for (const auto& je : impl_->joints)
    if (je->joint == &j) return je->constraint != nullptr;
  return false;
}

std::size_t PhysicsWorld::connectedJointCount() const {
  return static_cast<std::size_t>(std::count_if(impl_->joints.begin(), impl_->joints.end(),
                                                [](const auto& j) { return j->constraint != nullptr; }));
}

}  // namespace hunt
