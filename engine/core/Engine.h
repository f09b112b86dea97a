#pragma once
// The engine: owns the loaded scenes, the frame loop state (time, input, device facts), the
// routine and task schedulers, the templates and the pluggable systems (physics, tweens,
// rendering, audio, web requests). One instance at a time, reached through Engine::Instance().
//
// Order inside one frame (Step):
//   1. time advances; a scene load requested in an earlier frame completes
//   2. systems: EARLY (web requests, input), then the queued input becomes this frame's touches
//   3. systems: PHYSICS (contacts and triggers are delivered here)
//   4. OnStart for new components, then OnUpdate
//   5. routines, then tasks
//   6. systems: TWEENS
//   7. OnLateUpdate
//   8. systems: RENDER
//   9. destruction requested during the frame is carried out

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/task/RoutineScheduler.h"
#include "engine/task/TaskScheduler.h"

namespace engine {

enum class LoadSceneMode { SINGLE, ADDITIVE };

/// A pluggable per-frame service. Override the phases it needs.
class System {
 public:
  virtual ~System() = default;
  virtual void OnEarly() {}
  virtual void OnPhysics() {}
  virtual void OnTweens() {}
  virtual void OnRender() {}
  /// Called when a node is about to be destroyed, so a system can forget what it holds of it.
  virtual void OnNodeDestroyed(Node& /*node*/) {}
};

class Engine {
 public:
  using SceneBuilder = std::function<void(Scene& scene)>;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Instance();
  static bool HasInstance();

  /// Runs one frame with `realDeltaSeconds` of real time elapsed since the previous one.
  void Step(float realDeltaSeconds);
  /// Steps `frames` frames of `realDeltaSeconds` each.
  void Run(int frames, float realDeltaSeconds = 1.0f / 60.0f);
  bool QuitRequested() const { return quitRequested_; }
  /// Ends the main loop after this frame; a non-zero `exitStatus` marks a failure (kept when
  /// several requests come in a frame).
  void RequestQuit(int exitStatus = 0) {
    quitRequested_ = true;
    if (exitStatus != 0) exitStatus_ = exitStatus;
  }
  int ExitStatus() const { return exitStatus_; }

  // --- scenes ------------------------------------------------------------------------------
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  /// Replaces every loaded scene (except objects kept alive) with a new instance of `name`.
  /// Completes at the start of the next frame, then raises SceneLoaded. An unregistered name
  /// logs an error and changes nothing.
  void LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::SINGLE);
  /// Loads at once (used for the first scene).
  Scene* LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::SINGLE);
  bool SceneLoadPending() const { return !pendingScene_.empty(); }
  Event<Scene*, LoadSceneMode> SceneLoaded;
  /// Moves the root of `node` into the scene that survives every load.
  void KeepAlive(Node* node);
  /// The most recently loaded scene (where new root objects go).
  Scene* ActiveScene();
  Scene& PersistentScene() { return *persistent_; }
  /// Loaded scenes in load order, followed by the persistent scene.
  std::vector<Scene*> LoadedScenes();

  /// First component of type T in the loaded scenes (active ones only unless asked).
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) {
    // Scene by scene in the order of LoadedScenes, without making its list: drivers and
    // dialogs look objects up every frame.
    for (const auto& scene : scenes_) {
      if (T* t = FindInScene<T>(*scene, includeInactive)) return t;
    }
    return FindInScene<T>(*persistent_, includeInactive);
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* scene : LoadedScenes()) {
      for (const auto& root : scene->Roots()) root->GetComponentsInChildren<T>(out, includeInactive);
    }
    return out;
  }

  // --- objects -----------------------------------------------------------------------------
  Templates& GetTemplates() { return templates_; }
  /// Creates a root node in the active scene.
  Node* CreateNode(std::string name);
  /// Requests destruction of a node (with its subtree) or a component: Refs read empty at
  /// once, OnDisable runs at once, OnDestroy and freeing happen at the end of the frame.
  void Destroy(Object* object);
  /// While constructing (template or scene builders), new components wait to be created.
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction(Node* root);
  bool Constructing() const { return constructionDepth_ > 0; }

  // --- services ----------------------------------------------------------------------------
  TimeState& GetTime() { return time_; }
  InputState& GetInput() { return input_; }
  DeviceState& GetDevice() { return device_; }
  RoutineScheduler& Routines() { return routines_; }
  TaskScheduler& Tasks() { return tasks_; }
  /// Informs every active component that the application was paused or resumed.
  void SetApplicationPaused(bool paused);

  /// The system of type T, created on first use.
  template <class T>
  T& GetSystem() {
    for (auto& s : systems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return *t;
    }
    auto created = std::make_unique<T>();
    T& ref = *created;
    systems_.push_back(std::move(created));
    return ref;
  }
  template <class T>
  T* FindSystem() {
    for (auto& s : systems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }
  /// A component was made, active or not: the update lists keep room for every component that
  /// exists, so that the pooled copies enabled while the game runs never make them grow.
  void NoteComponentMade();
  void NoteComponentGone() {
    if (componentsMade_ > 0) --componentsMade_;
  }
  void AddSystem(std::unique_ptr<System> system) { systems_.push_back(std::move(system)); }

  /// Number of components currently receiving updates.
  size_t UpdatingComponents() const;

 private:
  template <class T>
  static T* FindInScene(Scene& scene, bool includeInactive) {
    for (const auto& root : scene.Roots()) {
      if (root->IsDestroyed()) continue;
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) {
        if (!t->IsDestroyed() && (includeInactive || t->IsActiveAndEnabled())) return t;
      }
    }
    return nullptr;
  }
  friend class ComponentLifecycle;
  void CompleteSceneLoad();
  void DestroyPending();
  void UnloadScene(Scene& scene);
  void Register(Component* component);
  void Unregister(Component* component);

  std::unordered_map<std::string, SceneBuilder> sceneBuilders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  std::string pendingScene_;
  LoadSceneMode pendingMode_ = LoadSceneMode::SINGLE;
  uint64_t pendingRequestFrame_ = 0;

  Templates templates_;
  TimeState time_;
  InputState input_;
  DeviceState device_;
  RoutineScheduler routines_;
  TaskScheduler tasks_;
  std::vector<std::unique_ptr<System>> systems_;

  static constexpr size_t UPDATING_RESERVED = 8192;
  size_t componentsMade_ = 0;
  std::vector<Component*> updating_;
  std::vector<Component*> starting_;
  std::vector<Component*> startingScratch_;
  std::vector<Object*> pendingDestroy_;
  bool updateListDirty_ = false;
  int constructionDepth_ = 0;
  bool quitRequested_ = false;
  int exitStatus_ = 0;
};

/// Shorthand for Engine::Instance().Destroy(object).
void Destroy(Object* object);

}  // namespace engine
