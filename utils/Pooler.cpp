/*
 * Routes spawn, peek and despawn requests by key to the registered parts that hold the pools; no
 * copy is stored here. The list of parts is the only shared state, and until a first part
 * registers, lookups come back empty. A spawn or peek stops at the first live part with the key,
 * while a despawn is offered to each live part with it.
 */
#include "utils/Pooler.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"

namespace Morvane::Utils {

namespace {

// Created on the first registration, as the registry's contract says; never freed, so parts
// unregistering during process exit never touch a dead list.
std::vector<engine::Ref<PoolerPart>>* poolers = nullptr;

// Casts sideways, since an item may be an engine object as well as an IPoolable; otherwise its
// name has to do.
std::string TextOf(IPoolable* item) {
  if (!item) return {};
  auto* object = dynamic_cast<engine::Object*>(item);
  return object ? object->ToString() : item->Name();
}

}  // namespace

void Pooler::RegisterPooler(PoolerPart* part) {
  if (!poolers) poolers = new std::vector<engine::Ref<PoolerPart>>();
  auto it = std::find_if(poolers->begin(), poolers->end(), [part](const auto& r) { return r.Get() == part; });
  if (it != poolers->end()) {
    engine::Log::Warning("#Pooler# Cannot register pooler to poolermanager. It is already registered");
  }
  poolers->emplace_back(part);
}

void Pooler::UnregisterPooler(PoolerPart* part) {
  if (!poolers) return;
  // A part being destroyed already reads null through its Ref, so match on the raw address too.
  auto it = std::find_if(poolers->begin(), poolers->end(), [part](const auto& r) { return r.Get() == part; });
  // Only the first match goes, so a part listed twice stays listed once.
  if (it != poolers->end()) {
    poolers->erase(it);
    return;
  }
  // Parts that were destroyed leave empty entries behind; drop them.
  std::erase_if(*poolers, [](const auto& r) { return !r; });
}

const std::vector<engine::Ref<PoolerPart>>& Pooler::Poolers() {
  // A static empty list keeps the returned reference valid without creating the registry.
  static const std::vector<engine::Ref<PoolerPart>> none;
  return poolers ? *poolers : none;
}

IPoolable* Pooler::SpawnItem(std::string_view key, engine::Node* parent, const PoolTracker& tracker) {
  if (key.empty() || !poolers) return nullptr;
  for (size_t i = 0; i < poolers->size(); ++i) {
    PoolerPart* part = (*poolers)[i].Get();
    if (part && part->HasPoolKey(key)) return part->SpawnItem(key, parent, tracker);
  }
  engine::Log::Warning("#Pooler# Pooler does not contain " + std::string(key));
  return nullptr;
}

IPoolable* Pooler::PeekItem(std::string_view key) {
  if (key.empty() || !poolers) return nullptr;
  for (size_t i = 0; i < poolers->size(); ++i) {
    PoolerPart* part = (*poolers)[i].Get();
    if (part && part->HasPoolKey(key)) return part->PeekItem(key);
  }
  return nullptr;
}

bool Pooler::Contains(std::string_view key) {
  if (key.empty() || !poolers) return false;
  for (const auto& ref : *poolers) {
    PoolerPart* part = ref.Get();
    if (part && part->HasPoolKey(key)) return true;
  }
  return false;
}

void Pooler::Despawn(IPoolable* item) {
  if (!item || item->IsPooled()) {
    engine::Log::Warning("#Pooler# Item already despawned " + TextOf(item));
    return;
  }
  if (item->PoolKey().empty()) {
    engine::Log::Warning("#Pooler# KeyPool is null or empty: " + TextOf(item));
    return;
  }
  if (!poolers) return;
  for (size_t i = 0; i < poolers->size(); ++i) {
    PoolerPart* part = (*poolers)[i].Get();
    // The loop goes on after a match: once a part has queued the item, IsPooled is true and later
    // parts ignore it.
    if (part && part->HasPoolKey(item->PoolKey())) part->Despawn(item);
  }
}

void Pooler::WarnWrongType(IPoolable* item, std::string_view key, const std::string& wanted) {
  engine::Log::Warning("#Pooler# Pooled object " + std::string(key) + " is not a " + wanted);
  // Destroy rather than Despawn: in PoolableUI it also reports the end of use to the tracker set
  // by the spawn.
  item->Destroy();
}

}  // namespace Morvane::Utils
