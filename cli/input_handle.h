#pragma once

namespace tavro::cli {

// An input's handle, closed with `close` when this program opened it; a standard stream that
// it was given stays open.
template <class Handle, auto close>
class InputHandle {
  public:
    InputHandle(Handle handle, bool owned) noexcept : handle_(handle), owned_(owned) {}
    InputHandle(const InputHandle&) = delete;
    InputHandle& operator=(const InputHandle&) = delete;
    ~InputHandle() {
        if (owned_) {
            close(handle_);
        }
    }
    [[nodiscard]] Handle get() const noexcept { return handle_; }

  private:
    Handle handle_;
    bool owned_;
};

}  // namespace tavro::cli
