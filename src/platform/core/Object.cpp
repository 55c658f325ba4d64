/*
 * Gives each object, copies included, its own life token and an id from one atomic counter, and
 * clears the token on destruction.
 */
#include "platform/core/Object.h"

#include <atomic>

namespace hunt {
namespace {
std::atomic<std::uint64_t> g_nextId{1};
}

Object::Object() : life_(std::make_shared<LifeToken>()), id_(g_nextId++) { life_->target = this; }

Object::Object(const Object& other)
    : life_(std::make_shared<LifeToken>()), name_(other.name_), id_(g_nextId++) {
  life_->target = this;
}

Object::~Object() { life_->target = nullptr; }

}  // namespace hunt
