// A process-wide instance created on first use, for the few objects the whole game shares (the
// tables, the rules over the saves, the sound, the server session, the character factory).
//
// T derives from TSingleton<T> and is built with its default constructor. The instance lives until
// the process ends; tests drop it with resetSharedInstance() so each one starts from a fresh state.
#pragma once

template <class T>
class TSingleton {
public:
    virtual ~TSingleton() = default;

    static T* sharedInstance() {
        if (mpInstance == nullptr) mpInstance = new T();
        return mpInstance;
    }

    // Deletes the instance; the next sharedInstance() builds a new one. Tests only.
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
