/*
 * Keeps named pools of scene objects, so a spawn can reuse an inactive copy instead of building
 * one. Each pool has a template, a queue of inactive copies and a list of those handed out.
 * Spawning moves a copy from queue to list, and despawning moves it back or destroys it once the
 * queue is full. Both find the pool by key, which each copy carries from its creation. Copies can
 * die with their scene at any time, so stored items are checked with Alive before being spawned or
 * destroyed.
 */
#include "utils/PoolerPart.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Templates.h"
#include "utils/Pooler.h"

namespace Morvane::Utils {

namespace {

// Looks only at the node's own components, not at its children, and the first live match wins.
IPoolable* FindPoolable(engine::Node& node) {
  for (const auto& component : node.Components()) {
    if (component->IsDestroyed()) continue;
    if (auto* poolable = dynamic_cast<IPoolable*>(component.get())) return poolable;
  }
  return nullptr;
}

// One count for the process, as Pooler is one registry.
long long growths = 0;

void DestroySceneObject(const PooledItem& item) {
  if (!item.Alive()) return;
  if (engine::Node* node = item.item->SceneObject()) engine::Destroy(node);
}

}  // namespace

// Covers a part deleted without Destroy having run; the flag prevents unregistering twice.
PoolerPart::~PoolerPart() {
  if (registered_) Pooler::UnregisterPooler(this);
}

long long PoolerPart::Growths() { return growths; }

std::string PoolerPart::FullTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // A failed demangling falls back to the raw name from type_info.
  std::string name = (status == 0 && demangled) ? demangled : type.name();
  // __cxa_demangle allocates its result with malloc, so it must be freed here; freeing null is
  // harmless.
  std::free(demangled);
  return name;
}

void PoolerPart::OnCreate() {
  Pooler::RegisterPooler(this);
  registered_ = true;
  for (PoolDefinition& definition : PoolDefinitions) {
    if (definition.templateObject.empty()) {
      CreatePool(nullptr, {}, definition.resource, definition.initialInstanceCount, definition.maxInstanceCount);
      continue;
    }
    definition.poolTemplate = InstantiateTemplate(definition.templateObject);
    // A template that cannot be made costs only its own pool; the loop goes on with the next
    // definition.
    if (!definition.poolTemplate) continue;
    CreatePool(definition.poolTemplate, definition.templateObject, definition.resource,
               definition.initialInstanceCount, definition.maxInstanceCount);
  }
}

void PoolerPart::OnDestroy() { Destroy(); }

IPoolable* PoolerPart::InstantiateTemplate(std::string_view templateKey) {
  engine::Templates& templates = engine::Engine::Instance().GetTemplates();
  if (!templates.Has(templateKey)) {
    engine::Log::Warning("Pool template not found: " + std::string(templateKey));
    return nullptr;
  }
  engine::Node* node = templates.InstantiateInactive(templateKey, GetNode());
  if (!node) return nullptr;
  IPoolable* poolable = FindPoolable(*node);
  // Without a poolable component the instance is useless and would stay behind as a child of this
  // node.
  if (!poolable) engine::Destroy(node);
  return poolable;
}

bool PoolerPart::CreatePool(IPoolable* poolTemplate, std::string_view templateKey, std::string_view resource,
                            int startCount, int maxCount) {
  if (!poolTemplate && resource.empty()) return false;
  std::string key = poolTemplate ? poolTemplate->Name() : std::string(engine::FileNamePart(resource));
  // Must come before pools_[key], which would otherwise return the existing pool and let the lines
  // below overwrite it.
  if (key.empty() || pools_.count(key)) return false;
  Pool& pool = pools_[key];
  pool.key = key;
  pool.maxCount = maxCount;
  pool.resource = std::string(resource);
  // Copies are instantiated from source, while resource is kept apart for reloading a lost
  // template.
  pool.source = poolTemplate ? std::string(templateKey) : std::string(resource);
  if (poolTemplate) pool.poolTemplate = PooledItem::Of(poolTemplate);
  // The warm-up may exceed the maximum. With startCount 5 and maxCount 3, five copies are queued;
  // after one spawn four remain, so a returned copy is destroyed, as 4 is not below 3.
  pool.queue.Reserve(static_cast<size_t>(std::max({startCount, maxCount, 1})));
  pool.spawned.reserve(static_cast<size_t>(std::max(maxCount, 1)));
  // A pool with only a resource ignores startCount and loads nothing until its first spawn or
  // peek.
  if (poolTemplate) {
    for (int i = 0; i < startCount; ++i) {
      if (IPoolable* copy = CreatePoolableObject(pool)) pool.queue.Push(PooledItem::Of(copy));
    }
  }
  return true;
}

bool PoolerPart::HasPoolKey(std::string_view key) const { return pools_.find(key) != pools_.end(); }

// The pointer holds until that pool is removed, since adding other pools to a std::map does not
// move it.
const Pool* PoolerPart::FindPool(std::string_view key) const {
  auto it = pools_.find(key);
  return it == pools_.end() ? nullptr : &it->second;
}

size_t PoolerPart::CopiesAlive() const {
  size_t alive = 0;
  for (const auto& [key, pool] : pools_) alive += pool.queue.Count() + pool.spawned.size();
  return alive;
}

// Works in two steps: reload the template from the resource if it is gone, then instantiate
// source. The copy comes back marked as pooled but in no queue, so the caller decides where it
// goes.
IPoolable* PoolerPart::CreatePoolableObject(Pool& pool) {
  engine::Templates& templates = engine::Engine::Instance().GetTemplates();
  if (!pool.poolTemplate.Alive()) {
    if (!templates.Has(pool.resource)) {
      engine::Log::Warning("Cannot load poolable object from resources: " + pool.resource);
      return nullptr;
    }
    engine::Log::Info("Loaded poolable object from resources: " + pool.resource);
    engine::Node* loaded = templates.InstantiateInactive(pool.resource, GetNode());
    IPoolable* poolable = loaded ? FindPoolable(*loaded) : nullptr;
    if (!poolable) {
      if (loaded) engine::Destroy(loaded);
      engine::Log::Warning("Object is not poolable object: " + pool.resource);
      return nullptr;
    }
    pool.poolTemplate = PooledItem::Of(poolable);
    // From here on copies come from the resource, even if the pool began with another template.
    pool.source = pool.resource;
  }
  engine::Node* node = templates.InstantiateInactive(pool.source, GetNode());
  IPoolable* copy = node ? FindPoolable(*node) : nullptr;
  if (!copy) {
    if (node) engine::Destroy(node);
    engine::Log::Warning("Cannot instantiate object from pool: " + pool.key);
    return nullptr;
  }
  // Copies are named after the pool, whatever the template's path, so that Name matches the key.
  node->SetName(pool.key);
  copy->SetIsPooled(true);
  copy->SetPoolKey(pool.key);
  return copy;
}

IPoolable* PoolerPart::SpawnItem(std::string_view key, engine::Node* parent, const PoolTracker& tracker) {
  auto it = pools_.find(key);
  if (it == pools_.end()) {
    engine::Log::Warning("Pooler does not contain " + std::string(key));
    return nullptr;
  }
  Pool& pool = it->second;
  IPoolable* item = nullptr;
  // Dead copies at the front are discarded until a live one turns up or the queue runs dry.
  while (!pool.queue.Empty() && !item) {
    const PooledItem& front = pool.queue.Front();
    if (front.Alive()) item = front.item;
    pool.queue.Pop();
  }
  if (!item) {
    item = CreatePoolableObject(pool);
    if (!item) return nullptr;
    ++growths;
  }

  // Despawn ignores items marked as pooled, so this must be cleared for the copy to be returnable.
  item->SetIsPooled(false);
  if (pool.spawned.size() == pool.spawned.capacity()) {
    // Copies destroyed with their scene while handed out are dropped before the list grows.
    std::erase_if(pool.spawned, [](const PooledItem& p) { return !p.Alive(); });
  }
  pool.spawned.push_back(PooledItem::Of(item));
  engine::Node* node = item->SceneObject();
  node->SetParent(parent, false);
  node->localPosition = glm::vec3(0.0f);
  node->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  node->localScale = glm::vec3(1.0f);
  if (tracker) item->SetTracker(tracker);
  // Activated last, so the copy already has its parent, transform and tracker when it becomes
  // active.
  node->SetActive(true);
  return item;
}

IPoolable* PoolerPart::PeekItem(std::string_view key) {
  auto it = pools_.find(key);
  if (it == pools_.end()) {
    engine::Log::Warning("Pooler does not contain " + std::string(key));
    return nullptr;
  }
  Pool& pool = it->second;
  while (!pool.queue.Empty() && !pool.queue.Front().Alive()) pool.queue.Pop();
  // The copy stays queued, so the next spawn hands out this same one if it is still alive.
  if (!pool.queue.Empty()) return pool.queue.Front().item;
  IPoolable* made = CreatePoolableObject(pool);
  if (made) ++growths;
  return made;
}

void PoolerPart::Despawn(IPoolable* item) {
  // The pooled check stops a second Despawn of the same item from queuing it twice.
  if (!item || item->IsPooled()) return;
  auto it = pools_.find(item->PoolKey());
  if (it == pools_.end()) return;
  Pool& pool = it->second;
  pool.RemoveSpawned(item);
  engine::Node* node = item->SceneObject();
  // With maxCount 3, a copy returned to a queue of two is kept, and one returned to a queue of
  // three is destroyed.
  if (static_cast<int>(pool.queue.Count()) < pool.maxCount) {
    pool.queue.Push(PooledItem::Of(item));
    item->SetIsPooled(true);
    if (node) {
      node->SetActive(false);
      node->SetParent(GetNode(), false);
    }
    return;
  }
  if (node) engine::Destroy(node);
  if (pool.maxCount == 0 && !pool.resource.empty() && pool.poolTemplate.Alive()) {
    // A resource pool that keeps nothing also lets go of its template until the next spawn.
    DestroySceneObject(pool.poolTemplate);
    pool.poolTemplate = PooledItem{};
  }
}

bool PoolerPart::AddToPool(std::string_view templateKey) {
  if (templateKey.empty()) {
    engine::Log::Warning("No object given to add to pool");
    return false;
  }
  IPoolable* poolable = InstantiateTemplate(templateKey);
  if (!poolable) {
    engine::Log::Warning("No IPoolable implementation found: " + std::string(engine::FileNamePart(templateKey)));
    return false;
  }
  // The key is the poolable's Name, not templateKey, so two templates with the same name clash and
  // the second is refused.
  if (!CreatePool(poolable, templateKey, {}, 0, 3)) {
    // CreatePool does not take over the template when it fails, so the instance is removed here.
    DestroySceneObject(PooledItem::Of(poolable));
    return false;
  }
  PoolDefinition definition;
  definition.poolTemplate = poolable;
  definition.templateObject = std::string(templateKey);
  definition.initialInstanceCount = 0;
  definition.maxInstanceCount = 3;
  PoolDefinitions.push_back(std::move(definition));
  return true;
}

// Copies in use are left alone; despawning one later finds no pool under its key and does nothing.
void PoolerPart::DestroyPool(std::string_view key) {
  auto it = pools_.find(key);
  if (it == pools_.end()) return;
  Pool& pool = it->second;
  for (size_t i = 0; i < pool.queue.Count(); ++i) DestroySceneObject(pool.queue.At(i));
  DestroySceneObject(pool.poolTemplate);
  // Erased last, because pool refers into the map.
  pools_.erase(it);
}

// Can be called repeatedly: the flag limits unregistering to once, and clearing an empty map does
// nothing.
void PoolerPart::Destroy() {
  if (registered_) {
    Pooler::UnregisterPooler(this);
    registered_ = false;
  }
  pools_.clear();
}

}  // namespace Morvane::Utils
