#pragma once
// An object kept per thread and lent to one use at a time, for work that fills lists and empties
// them again over and over (reading file after file): their storage is grown once per thread,
// not at every use. T empties itself in Clear(), which may give back storage it judges too large
// to keep. Worth it only where a benchmark says so (the GSD reader's scratch lists:
// U_GSD_Decode_Passes.h); anywhere else plain local storage is the rule.
//
// Rule for re-entry: while a use holds the thread's object, a use that begins on the same thread
// (a decode started from within a decode) gets a fresh object of its own, dropped at its end.
// So every use starts from an empty object and never sees another use's contents.
#include <memory>

namespace plat {

template <typename T> class TReusable_Storage {
  public:
    TReusable_Storage() {
        Slot& slot = Thread_Slot();
        if (slot.Lent) {
            own_ = std::make_unique<T>();
            object_ = own_.get();
        } else {
            slot.Lent = true;
            object_ = &slot.Object;
        }
    }
    ~TReusable_Storage() {
        if (own_) return;
        object_->Clear();
        Thread_Slot().Lent = false;
    }
    TReusable_Storage(const TReusable_Storage&) = delete;
    TReusable_Storage& operator=(const TReusable_Storage&) = delete;

    T& operator*() const { return *object_; }
    T* operator->() const { return object_; }

  private:
    struct Slot {
        T Object;
        bool Lent = false;
    };
    static Slot& Thread_Slot() {
        thread_local Slot slot;
        return slot;
    }

    std::unique_ptr<T> own_; // only while another use holds the thread's object
    T* object_;
};

} // namespace plat
