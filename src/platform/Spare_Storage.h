#pragma once
// Storage kept per thread for the next user of the same kind, for work that fills lists and
// empties them again over and over (reading file after file): a buffer that every use allocates
// afresh is memory the system maps again page by page each time; kept, it is mapped once. Worth
// it only where a benchmark shows it paying, and each use says its figure beside itself (the
// element tree: XmlTree.h; the GSD reader's lists: U_GSD_Decode_Passes.h). Anywhere else plain
// local storage is the rule.
//
// The one rule for re-entry: a thread keeps one spare of each kind. Take() hands the spare over
// and keeps none, so a user that takes while another one holds the spare (a reading started from
// within a reading) gets fresh storage, and no two users ever share one. Give_Back() keeps what
// it is given when that holds more than the spare at hand and at most Spare_Limit_Bytes, and
// empties it either way. After the thread's spare is destroyed (the thread ends), Take() gives
// fresh storage and Give_Back() keeps nothing.
//
// Storage is a std::vector, a QString (a text shared with a copy is never kept), or a struct of
// lists that says what it holds (Bytes_Held()) and empties itself (Clear(), which may give back
// a list it judges too large to keep).
#include <QString>
#include <cstddef>
#include <utility>
#include <vector>

namespace plat {

inline constexpr size_t Spare_Limit_Bytes = size_t{64} << 20;

namespace spare_detail {
template <typename E> size_t Bytes_Held(const std::vector<E>& v) {
    return v.capacity() * sizeof(E);
}
inline size_t Bytes_Held(const QString& s) {
    return s.isDetached() ? size_t(s.capacity()) * sizeof(QChar) : 0;
}
template <typename Lists> size_t Bytes_Held(const Lists& lists) {
    return lists.Bytes_Held();
}
template <typename E> void Make_Empty(std::vector<E>& v) {
    v.clear();
}
inline void Make_Empty(QString& s) {
    s.truncate(0);
}
template <typename Lists> void Make_Empty(Lists& lists) {
    lists.Clear();
}
} // namespace spare_detail

template <typename Storage> class Spare_Storage {
  public:
    // The thread's spare, empty, or fresh storage.
    static Storage Take() {
        Storage taken;
        if (!gone_) std::swap(taken, holder_.Spare);
        spare_detail::Make_Empty(taken);
        return taken;
    }

    static void Give_Back(Storage& storage) {
        using spare_detail::Bytes_Held;
        const size_t held = Bytes_Held(storage);
        if (!gone_ && held > Bytes_Held(holder_.Spare) && held <= Spare_Limit_Bytes) {
            spare_detail::Make_Empty(storage);
            std::swap(storage, holder_.Spare);
        }
        storage = Storage();
    }

  private:
    struct Holder {
        Storage Spare;
        ~Holder() { gone_ = true; }
    };
    static inline thread_local Holder holder_;
    static inline thread_local bool gone_ = false;
};

} // namespace plat
