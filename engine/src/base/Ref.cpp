/*
 * Implements intrusive reference counting with a deferred release, where autorelease() queues an
 * object and PoolManager::drain() later gives back one reference per queued entry.
 */
#include "engine/Ref.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

namespace {
long g_live = 0;
unsigned int g_nextId = 1;
}  // namespace

Ref::Ref() : objectId_(g_nextId++) { ++g_live; }

Ref::~Ref() { --g_live; }

void Ref::retain() { ++referenceCount_; }

void Ref::release() {
  if (referenceCount_ == 0) {
    log("Ref::release: object %u released past zero", objectId_);
    return;
  }
  if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
  // No reference is taken here, so the pool gives back one the caller already owned. Queuing an
  // object twice releases it twice.
  PoolManager::getInstance()->addObject(this);
  return this;
}

void Ref::update(float) {}

long Ref::liveCount() { return g_live; }

PoolManager* PoolManager::getInstance() {
  static PoolManager* instance = new PoolManager();
  return instance;
}

void PoolManager::addObject(Ref* object) { objects_.push_back(object); }

void PoolManager::drain() {
  // Destructors may autorelease more objects; drain until nothing is left.
  while (!objects_.empty()) {
    std::vector<Ref*> batch;
    // The swap leaves objects_ free to grow while the batch is walked.
    batch.swap(objects_);
    for (Ref* r : batch) r->release();
  }
}

bool PoolManager::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
