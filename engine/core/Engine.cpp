#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/ComponentLifecycle.h"
#include "engine/core/HeapUsage.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
Engine* current = nullptr;
}

Engine::Engine() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  assert(!current && "only one engine at a time");
  current = this;
  // Room for the components of a dense level and more, so that copies a pool hands out during
  // a run never grow the update list.
  updating_.reserve(UPDATING_RESERVED);
}

Engine::~Engine() {
  // Scenes go first, while routines, tasks and systems still exist for OnDisable/OnDestroy.
  for (auto& scene : scenes_) UnloadScene(*scene);
  UnloadScene(*persistent_);
  DestroyPending();
  scenes_.clear();
  persistent_.reset();
  systems_.clear();
  // Cleared after the teardown above, since hooks run there may still call Instance() or
  // Destroy().
  current = nullptr;
}

Engine& Engine::Instance() {
  assert(current && "no engine");
  return *current;
}

bool Engine::HasInstance() { return current != nullptr; }

void Engine::Run(int frames, float realDeltaSeconds) {
  // Quitting is checked between frames, so the frame that requests it still finishes.
  for (int i = 0; i < frames && !quitRequested_; ++i) Step(realDeltaSeconds);
}

void Engine::Step(float realDeltaSeconds) {
  realDeltaSeconds = std::max(0.0f, realDeltaSeconds);
  time_.frameCount++;
  time_.unscaledDeltaTime = realDeltaSeconds;
  // Only game time is capped and scaled: with a maximum of 0.1 and a scale of 0.5, a 2-second
  // hitch advances time by 0.05 but unscaledTime by 2.
  time_.deltaTime = std::min(realDeltaSeconds, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += realDeltaSeconds;
  time_.realtimeSinceStartup += realDeltaSeconds;

  // A load requested during frame 10 completes here as frame 11 begins, before any system or
  // component runs.
  if (!pendingScene_.empty() && time_.frameCount > pendingRequestFrame_) CompleteSceneLoad();

  // Walked by index because a phase may call GetSystem, which can append to systems_ and would
  // invalidate iterators.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnEarly();
  input_.BeginFrame();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPhysics();

  // OnStart runs once, just before the first update of a component.
  // Swap with a kept scratch list so that steady frames allocate nothing.
  startingScratch_.clear();
  // Components enabled by an OnStart below go into the now empty starting_ and start next frame.
  startingScratch_.swap(starting_);
  for (Component* c : startingScratch_) {
    // Unregister doesn't touch the scratch list, so a component switched off by an earlier OnStart
    // is still here and must be skipped.
    if (!c->IsDestroyed() && c->active_ && !c->started_) {
      c->started_ = true;
      c->OnStart();
    }
  }
  // The count is fixed up front, so components registered by an OnUpdate wait. Those registered
  // during the OnStart loop are counted but skipped, as they haven't started.
  const size_t count = updating_.size();
  for (size_t i = 0; i < count && i < updating_.size(); ++i) {
    Component* c = updating_[i];
    if (c && c->started_) c->OnUpdate();
  }

  routines_.Step();
  tasks_.Step();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnTweens();

  // Counted afresh: a component that had started earlier and was re-enabled during this frame's
  // updates gets its OnLateUpdate now.
  const size_t lateCount = updating_.size();
  for (size_t i = 0; i < lateCount && i < updating_.size(); ++i) {
    Component* c = updating_[i];
    if (c && c->started_) c->OnLateUpdate();
  }
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender();

  DestroyPending();
  if (updateListDirty_) {
    std::erase(updating_, nullptr);
    // Slots must match positions again, or Unregister would blank another component: after [A,
    // null, C] is compacted, C moves from slot 2 to 1.
    for (size_t i = 0; i < updating_.size(); ++i) updating_[i]->updateSlot_ = static_cast<int>(i);
    updateListDirty_ = false;
  }
}

size_t Engine::UpdatingComponents() const {
  // Blanked slots stay until the end of the frame, so size() could count too many.
  return static_cast<size_t>(std::count_if(updating_.begin(), updating_.end(), [](Component* c) { return c != nullptr; }));
}

void Engine::NoteComponentMade() {
  ++componentsMade_;
  // Doubled, so that a scene's load grows the lists a few times rather than once per component.
  for (std::vector<Component*>* list : {&updating_, &starting_, &startingScratch_}) {
    if (list->capacity() < componentsMade_) list->reserve(2 * componentsMade_);
  }
}

void Engine::Register(Component* c) {
  // The slot doubles as the membership mark, which keeps a component from being listed twice.
  if (c->updateSlot_ >= 0) return;
  c->updateSlot_ = static_cast<int>(updating_.size());
  updating_.push_back(c);
  if (!c->started_) starting_.push_back(c);
}

void Engine::Unregister(Component* c) {
  if (c->updateSlot_ < 0) return;
  // Keep indices stable while a frame may be iterating; compact at the end of the frame.
  updating_[static_cast<size_t>(c->updateSlot_)] = nullptr;
  c->updateSlot_ = -1;
  updateListDirty_ = true;
  // Without this, a component destroyed before its first frame would leave a dangling pointer for
  // the next Step.
  std::erase(starting_, c);
}

void Engine::SetApplicationPaused(bool paused) {
  // Works on a copy because a hook may enable components and so grow the live list during the
  // loop.
  std::vector<Component*> snapshot = updating_;
  for (Component* c : snapshot) {
    if (c && !c->IsDestroyed()) c->OnApplicationPause(paused);
  }
}

// --- scenes -----------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) { sceneBuilders_[std::move(name)] = std::move(builder); }

bool Engine::HasScene(std::string_view name) const { return sceneBuilders_.count(std::string(name)) > 0; }

void Engine::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
    return;
  }
  // There is one pending slot, so a later request before the load completes replaces this one.
  pendingScene_ = std::string(name);
  pendingMode_ = mode;
  pendingRequestFrame_ = time_.frameCount;
}

void Engine::CompleteSceneLoad() {
  std::string name = std::move(pendingScene_);
  // Emptied before loading, so that a request made by the builder or a SceneLoaded handler is kept
  // for the next frame.
  pendingScene_.clear();
  LoadSceneNow(name, pendingMode_);
}

Scene* Engine::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
  auto it = sceneBuilders_.find(std::string(name));
  if (it == sceneBuilders_.end()) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
    return nullptr;
  }
  if (mode == LoadSceneMode::SINGLE) {
    for (auto& scene : scenes_) UnloadScene(*scene);
    DestroyPending();
    scenes_.clear();
    // The level just left is gone; without this the process would keep its pages (and those
    // of the graphics driver's threads) for as long as it runs.
    HeapUsage::ReturnFreeMemory();
  }
  scenes_.push_back(std::make_unique<Scene>(std::string(name)));
  Scene* scene = scenes_.back().get();
  BeginConstruction();
  it->second(*scene);
  --constructionDepth_;
  // A component may move its root to the persistent scene while it is created, so walk a copy
  // of the root list rather than the live one (which would skip the next root).
  std::vector<Ref<Node>> roots;
  roots.reserve(scene->RootCount());
  for (size_t i = 0; i < scene->RootCount(); ++i) roots.emplace_back(scene->Root(i));
  for (const Ref<Node>& root : roots) {
    if (root) ComponentLifecycle::Refresh(*root);
  }
  SceneLoaded.Invoke(scene, mode);
  return scene;
}

void Engine::UnloadScene(Scene& scene) {
  for (const auto& root : scene.Roots()) Destroy(root.get());
}

void Engine::KeepAlive(Node* node) {
  if (!node) return;
  Node* root = node;
  while (root->Parent()) root = root->Parent();
  if (root->GetScene() == persistent_.get()) return;
  // The whole tree moves, not just the given node; ownership passes through `owned` to the
  // persistent scene.
  std::unique_ptr<Node> owned = root->Detach();
  if (owned) persistent_->Adopt(std::move(owned));
}

Scene* Engine::ActiveScene() { return scenes_.empty() ? persistent_.get() : scenes_.back().get(); }

std::vector<Scene*> Engine::LoadedScenes() {
  std::vector<Scene*> out;
  out.reserve(scenes_.size() + 1);
  for (auto& s : scenes_) out.push_back(s.get());
  out.push_back(persistent_.get());
  return out;
}

// --- objects ----------------------------------------------------------------------------------

Node* Engine::CreateNode(std::string name) {
  Node* node = ActiveScene()->CreateNode(std::move(name));
  return node;
}

void Engine::EndConstruction(Node* root) {
  // Constructions nest: at depth 2 the inner call only lowers the count, and the outermost one
  // refreshes its root. A null root just balances BeginConstruction.
  if (constructionDepth_ > 0) --constructionDepth_;
  if (root && constructionDepth_ == 0) ComponentLifecycle::Refresh(*root);
}

namespace {
void MarkTree(Node& node, const std::function<void(Object&)>& mark) {
  for (const auto& c : node.Components()) mark(*c);
  for (const auto& child : node.Children()) MarkTree(*child, mark);
  mark(node);
}
}  // namespace


void Engine::Destroy(Object* object) {
  if (!object || object->IsDestroyed()) return;
  if (auto* node = dynamic_cast<Node*>(object)) {
    // Runs before marking, so OnDisable and the systems still see live objects, whose Refs read
    // empty afterwards.
    ComponentLifecycle::Deactivate(*node);
    for (auto& s : systems_) s->OnNodeDestroyed(*node);
    MarkTree(*node, [](Object& o) {
      if (!o.IsDestroyed()) o.MarkDestroyed();
    });
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    ComponentLifecycle::Deactivate(*component);
    component->MarkDestroyed();
  } else {
    return;
  }
  // Only the requested object is queued; a node's subtree is freed along with it.
  pendingDestroy_.push_back(object);
}

void Engine::DestroyPending() {
  // OnDestroy may request more destruction; loop until nothing is left.
  while (!pendingDestroy_.empty()) {
    std::vector<Object*> batch;
    batch.swap(pendingDestroy_);
    // Sort the batch before anything is freed. Components go first: their node may follow.
    std::vector<Component*> components;
    std::vector<Node*> nodes;
    for (Object* o : batch) {
      if (auto* c = dynamic_cast<Component*>(o)) components.push_back(c);
      else if (auto* n = dynamic_cast<Node*>(o)) nodes.push_back(n);
    }
    for (Component* component : components) {
      Node* node = component->node_;
      if (component->created_) component->OnDestroy();
      auto& list = node->components_;
      auto it = std::find_if(list.begin(), list.end(), [component](const auto& c) { return c.get() == component; });
      // Removing it here frees it and keeps the node walk below from calling its OnDestroy a
      // second time.
      if (it != list.end()) list.erase(it);
    }
    for (Node* node : nodes) {
      std::function<void(Node&)> callDestroy = [&](Node& n) {
        for (const auto& c : n.components_) {
          if (c->created_) c->OnDestroy();
        }
        for (const auto& child : n.children_) callDestroy(*child);
      };
      callDestroy(*node);
      // Detached only after OnDestroy has run for the whole subtree, parents before children, so
      // those hooks still find the hierarchy intact.
      std::unique_ptr<Node> owned = node->Detach();
      owned.reset();
    }
  }
}

void Destroy(Object* object) {
  // Without an engine this does nothing, whereas Instance() would assert.
  if (Engine::HasInstance()) Engine::Instance().Destroy(object);
}

}  // namespace engine
