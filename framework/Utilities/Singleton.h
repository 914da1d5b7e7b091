#pragma once
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/ResettableStatic.h"
#include "engine/SceneManager.h"
#include "engine/TypeName.h"

#include <mutex>

namespace Ferrokit::Utilities {

// Gives a behaviour class T one lazily found or created instance. Once the application quits or any
// instance of T is destroyed, the singleton is shutting down for good: every later look-up warns and
// yields null, and callers skip their work with it.
template <class T> class Singleton : public Engine::Behaviour {
public:
    static T* Instance() {
        State& state = *Shared();
        if (state.ShuttingDown) {
            Engine::Debug::LogWarning("[Singleton] Instance '" + Engine::FullTypeNameOf<T>() +
                                      "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard guard(state.Lock);
        if (!state.Instance) {
            state.Instance = Engine::Object::FindObjectOfType<T>();
            if (!state.Instance) {
                // Built inactive so that T's Awake, which may look itself up, already finds it.
                Engine::GameObject* holder = Engine::GameObject::Create(Engine::ShortTypeNameOf<T>());
                holder->SetActive(false);
                state.Instance = holder->AddComponent<T>();
                Engine::Object::DontDestroyOnLoad(holder);
                holder->SetActive(true);
            }
        }
        return state.Instance.Get();
    }

    static bool IsShuttingDown() { return Shared()->ShuttingDown; }

protected:
    // Subclasses that override these must call them.
    void OnApplicationQuit() override { Shared()->ShuttingDown = true; }
    void OnDestroy() override { Shared()->ShuttingDown = true; }

private:
    struct State {
        bool ShuttingDown = false;
        std::recursive_mutex Lock;
        Engine::Ref<T> Instance;
        State() = default;
        State(const State&) : State() {}
        State& operator=(const State&) {
            ShuttingDown = false;
            Instance.Reset();
            return *this;
        }
    };
    static Engine::ResettableStatic<State>& Shared() {
        static Engine::ResettableStatic<State> state;
        return state;
    }
};

} // namespace Ferrokit::Utilities
