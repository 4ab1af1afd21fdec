#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace vorn {

/// Blocks of one size, handed out again from the ones that this thread has freed. A battle makes and frees thousands of
/// small records a turn, in bursts that leave the general allocator's own cache for blocks of their size empty; from
/// there on it is several times slower than this list.
template <size_t Size>
class BlockPool {
 public:
  static void* Take() {
    Freed& freed = freedHere;
    if (Block* block = freed.head) {
      freed.head = block->next;
      --freed.count;
      return block;
    }
    return ::operator new(Size);
  }

  static void Give(void* pointer) noexcept {
    Freed& freed = freedHere;
    if (freed.open && freed.count < kKept) {
      freed.head = ::new (pointer) Block{freed.head};
      ++freed.count;
      return;
    }
    ::operator delete(pointer);
  }

 private:
  /// What a burst frees beyond this goes back to the general allocator, so the list holds a few hundred kilobytes.
  static constexpr uint32_t kKept = 1024;

  struct Block {
    Block* next;
  };
  static_assert(Size >= sizeof(Block));

  /// Emptied when its thread ends. A record freed after that, by another thread-local or a static one, goes straight
  /// back to the general allocator: the list's storage outlasts its destructor until the thread is gone.
  struct Freed {
    ~Freed() {
      open = false;
      while (head != nullptr) ::operator delete(std::exchange(head, head->next));
      count = 0;
    }
    Block* head = nullptr;
    uint32_t count = 0;
    bool open = true;
  };
  static inline thread_local Freed freedHere;
};

/// Makes a T in a block of the pool of its size; the block goes back should the making throw.
template <typename T, typename... Args>
T* MakeInPool(Args&&... args) {
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  void* block = BlockPool<sizeof(T)>::Take();
  try {
    return ::new (block) T(std::forward<Args>(args)...);
  } catch (...) {
    BlockPool<sizeof(T)>::Give(block);
    throw;
  }
}

/// Ends what MakeInPool made and gives its block back.
template <typename T>
void FreeToPool(T* made) noexcept {
  made->~T();
  BlockPool<sizeof(T)>::Give(made);
}

/// Allocates single objects from a BlockPool of their size, for `std::allocate_shared`.
template <typename T>
struct PooledAllocator {
  using value_type = T;

  PooledAllocator() = default;
  template <typename U>
  PooledAllocator(const PooledAllocator<U>&) noexcept {}

  T* allocate(size_t count) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    return count == 1 ? static_cast<T*>(BlockPool<sizeof(T)>::Take()) : std::allocator<T>().allocate(count);
  }
  void deallocate(T* pointer, size_t count) noexcept {
    if (count == 1) {
      BlockPool<sizeof(T)>::Give(pointer);
    } else {
      std::allocator<T>().deallocate(pointer, count);
    }
  }

  template <typename U>
  bool operator==(const PooledAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace vorn
