#pragma once
// What a reading of the element tree (XmlTree.h) keeps, shared by its two builders: the scanner
// (XmlTree_Scanner.cpp) and the stream builder (XmlTree_Stream.cpp).
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// --- What a reading keeps ------------------------------------------------------------------
// The open elements of a reading and what its bound lets the tree keep, for both builders: a
// new element is kept (linked under its parent), left out (counted on its parent, and nothing
// inside it kept), or ends the reading. `Extra` is what a builder notes of an open element
// besides.
template <typename Extra> class Xml_Keeper {
  public:
    enum class TStart { Keep, Leave_Out, Beyond_Bound, Too_Many };
    struct Open {
        int32_t Index = -1;
        int32_t Last_Child = -1;
        int32_t Children = 0; // element children kept
        int32_t Left_Out = 0; // element children left out
        bool Skipped = false; // left out itself: nothing inside it is kept
        Extra X{};
        // Text counts only while its element has no element child (Xml_Text).
        bool Takes_Text() const { return !Skipped && Children == 0 && Left_Out == 0; }
    };

    Xml_Keeper(Xml_Tree& tree, const Xml_Bound& bound) : tree_(tree), bound_(bound) {}

    size_t Depth() const { return open_.size(); }
    Open& Top() { return open_.back(); }

    // What becomes of an element that starts now, under the open one at the top.
    TStart Start() const {
        if (skipping_ > 0) return TStart::Leave_Out;
        if (!open_.empty()) {
            const size_t depth = open_.size() - 1;
            if (!bound_.Max_Children.empty() && depth >= bound_.Max_Children.size())
                return TStart::Leave_Out;
            const int max = bound_.At(depth);
            if (max > 0 && open_.back().Children >= max)
                return bound_.Count_Beyond && depth < bound_.Refuse_From_Depth
                           ? TStart::Leave_Out
                           : TStart::Beyond_Bound;
        }
        return kept_ < Max_Elements() ? TStart::Keep : TStart::Too_Many;
    }

    // The most elements the tree keeps.
    int Max_Elements() const {
        return bound_.Max_Elements > 0 ? bound_.Max_Elements : Xml_Max_Elements;
    }

    // The element `index` of the tree, kept.
    void Keep(int32_t index, Extra x) {
        if (!open_.empty()) {
            Open& parent = open_.back();
            tree_.Link(parent.Index, parent.Last_Child, index);
            ++parent.Children;
        }
        ++kept_;
        open_.push_back({index, -1, 0, 0, false, x});
    }

    // An element left out (`index`: where a builder put it for the time it is open, or -1).
    void Leave_Out(int32_t index, Extra x) {
        if (skipping_ == 0 && !open_.empty()) ++open_.back().Left_Out;
        ++skipping_;
        open_.push_back({index, -1, 0, 0, true, x});
    }

    // The element at the top ends.
    Open Close() {
        const Open closed = open_.back();
        open_.pop_back();
        if (closed.Skipped) {
            --skipping_;
        } else if (closed.Left_Out > 0) {
            tree_.left_out_.emplace_back(closed.Index, closed.Left_Out);
            if (closed.Children == 0)
                tree_.nodes_[closed.Index].First_Child = Xml_Tree::Children_Left_Out;
        }
        return closed;
    }

    // Whether the element just closed holds a text longer than the bound of its name allows
    // (Xml_Bound::Texts). Only a text past the bound's length has its name looked at.
    bool Text_Beyond_Bound(const Open& closed) const {
        const Xml_Text_Bound& texts = bound_.Texts;
        if (texts.Max_Length <= 0 || !closed.Takes_Text()) return false;
        const Xml_Tree::Element& e = tree_.nodes_[static_cast<size_t>(closed.Index)];
        if (e.Text.Length <= texts.Max_Length) return false;
        const QStringView name = tree_.View(e.Name);
        return std::any_of(texts.Names.begin(), texts.Names.end(),
                           [&](const QString& n) { return n == name; });
    }
    // Where the reading stops at the bound of a text (Text_Beyond_Bound), at `line`.
    Xml_Bound_Passed Text_Passed(const Open& closed, qint64 line) const {
        return {tree_.View(tree_.nodes_[static_cast<size_t>(closed.Index)].Name).toString(),
                bound_.Texts.Item, bound_.Texts.Max_Length, line};
    }

    // Where the reading stops at the bound (TStart::Beyond_Bound), at `line`.
    Xml_Bound_Passed Passed(qint64 line) const {
        const size_t depth = open_.size() - 1;
        return {tree_.View(tree_.nodes_[open_.back().Index].Name).toString(), bound_.Item(depth),
                bound_.At(depth), line};
    }

  private:
    Xml_Tree& tree_;
    const Xml_Bound& bound_;
    std::vector<Open> open_;
    int skipping_ = 0; // open elements left out
    int kept_ = 0;
};

} // namespace plat
