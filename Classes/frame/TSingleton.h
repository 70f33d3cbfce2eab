// A process-wide instance created on first use, for the few objects the whole game shares (the
// tables, the rules over the saves, the sound, the server session, the character factory).
//
// T derives from TSingleton<T> and is built with its default constructor. The instance lives until
// the process ends; a fixed run drops it (engine::SingletonResets, where every instance registers
// its reset when it is made) so each one starts from a fresh state.
#pragma once

#include "engine/base/SingletonResets.h"

template <class T>
class TSingleton {
public:
    virtual ~TSingleton() = default;

    static T* sharedInstance() {
        if (mpInstance == nullptr) {
            mpInstance = new T();
            engine::SingletonResets::add(&resetSharedInstance);
        }
        return mpInstance;
    }

    // Deletes the instance; the next sharedInstance() builds a new one. Fixed runs only.
    static void resetSharedInstance() {
        T* old = mpInstance;
        mpInstance = nullptr;
        delete old;
    }

protected:
    TSingleton() = default;
    TSingleton(const TSingleton&) = delete;
    TSingleton& operator=(const TSingleton&) = delete;

private:
    inline static T* mpInstance = nullptr;
};
