// A table of owned items indexed by small numbers (refNums): the most recently
// freed number is reused first, and the table shrinks back when its highest
// numbers are freed.
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Kestrix {

// Alloc hands out a number whose slot is still empty; the caller stores the item through
// operator[]. The three vectors move together: owners_ and inUse_ have equal length, and freeIds_
// is a stack of the unused numbers.
template <typename T>
class IdPool {
public:
    // Keeps the highest number, 32766, within int16_t.
    static constexpr int kMaxItems = 32767;

    int16_t Alloc() {
        if (numUsed_ >= kMaxItems) throw std::length_error("too many items allocated");
        numUsed_++;
        if (numUsed_ > highWater_) highWater_ = numUsed_;
        if (freeIds_.empty()) {
            owners_.emplace_back();
            inUse_.push_back(true);
            return int16_t(owners_.size() - 1);
        }
        int16_t id = freeIds_.back();
        freeIds_.pop_back();
        inUse_[size_t(id)] = true;
        return id;
    }

    void Free(int id) {
        if (!IsAllocated(id)) throw std::invalid_argument("id isn't allocated");
        numUsed_--;
        owners_[size_t(id)].reset();
        freeIds_.push_back(int16_t(id));
        inUse_[size_t(id)] = false;
        // Only the top of the stack is compared with the table's end. With 0, 1 and 2 allocated,
        // freeing 1 removes nothing; freeing 2 then drops both.
        while (!freeIds_.empty() && size_t(freeIds_.back()) == owners_.size() - 1) {
            freeIds_.pop_back();
            owners_.pop_back();
            inUse_.pop_back();
        }
    }

    bool IsInRange(int id) const { return id >= 0 && size_t(id) < owners_.size(); }
    bool IsAllocated(int id) const { return IsInRange(id) && inUse_[size_t(id)]; }
    // Throws std::out_of_range beyond the table but does not check for use. An Alloc that grows
    // the table invalidates the reference.
    std::unique_ptr<T>& operator[](int id) { return owners_.at(size_t(id)); }
    int16_t NumUsed() const { return numUsed_; }
    int16_t HighWater() const { return highWater_; }
    size_t Size() const { return owners_.size(); }

private:
    std::vector<std::unique_ptr<T>> owners_;
    std::vector<bool> inUse_;
    std::vector<int16_t> freeIds_;
    int16_t numUsed_ = 0;
    int16_t highWater_ = 0;
};

}  // namespace Kestrix
