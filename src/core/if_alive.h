#pragma once
#include <utility>

// A call on a class's optional one-of-a-kind object (its static `Ref<T> Instance`, empty while no
// such object lives) that does nothing when there is none:
//   IfAlive(&SoundManager::PlayClickSound);  // SoundManager::Instance->PlayClickSound(), if there is one
//   IfAlive(&GameplayUI::ShowWinDialog, coin);
// The class is the one that declares the method. The arguments are worked out even when there is
// no instance, so pass plain values; to set a field, or where an argument must not be worked out
// without the instance, name the class and give a function of the object:
//   IfAlive<GameManager>([](GameManager& gm) { gm.IsGameStarted = true; });
template <class T, class R, class... Params, class... Args>
void IfAlive(R (T::*method)(Params...), Args&&... args) {
    if (T* instance = T::Instance.get()) (instance->*method)(std::forward<Args>(args)...);
}

template <class T, class R, class... Params, class... Args>
void IfAlive(R (T::*method)(Params...) const, Args&&... args) {
    if (const T* instance = T::Instance.get()) (instance->*method)(std::forward<Args>(args)...);
}

template <class T, class F>
void IfAlive(F&& act) {
    if (T* instance = T::Instance.get()) std::forward<F>(act)(*instance);
}
