// picture_slots.h: PictureSlots, the numbering of the terminal's picture windows. A new window takes
// the slot after the last one and is titled with its slot number + 1; a closed window empties its
// slot, and empty slots at the end are dropped, so the last number is reused while an earlier empty
// slot keeps later windows counting after it.
#pragma once

#include <cstddef>
#include <vector>

namespace term {

template <typename Window> class PictureSlots {
public:
    // The new window's slot index.
    int Add(Window* window) {
        slots_.push_back(window);
        return static_cast<int>(slots_.size()) - 1;
    }
    void Remove(int index) {
        if (index < 0 || index >= Count()) {
            return;
        }
        slots_[static_cast<std::size_t>(index)] = nullptr;
        while (!slots_.empty() && slots_.back() == nullptr) {
            slots_.pop_back();
        }
    }
    int Count() const { return static_cast<int>(slots_.size()); }
    // The window in a slot, or null for an empty slot or one past the end.
    Window* At(int index) const {
        return index >= 0 && index < Count() ? slots_[static_cast<std::size_t>(index)] : nullptr;
    }

private:
    std::vector<Window*> slots_;
};

} // namespace term
