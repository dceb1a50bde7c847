// A COM interface pointer that is released when it goes out of scope, and the
// OLE initialisation of a thread as a scope (uninitialised only if it worked).
#pragma once

#include <ole2.h>

#include <utility>

namespace base {

template <typename Interface>
class ComPtr {
 public:
  ComPtr() noexcept = default;
  ~ComPtr() { reset(); }
  ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      reset();
      p_ = std::exchange(other.p_, nullptr);
    }
    return *this;
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;

  Interface* get() const noexcept { return p_; }
  Interface* operator->() const noexcept { return p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }

  // For out-parameters: releases what is held and hands out the slot.
  Interface** put() noexcept {
    reset();
    return &p_;
  }
  void** putVoid() noexcept { return reinterpret_cast<void**>(put()); }

  void reset() noexcept {
    if (Interface* old = std::exchange(p_, nullptr)) old->Release();
  }

 private:
  Interface* p_ = nullptr;
};

class OleSession {
 public:
  OleSession() noexcept : ok_(SUCCEEDED(::OleInitialize(nullptr))) {}
  ~OleSession() { end(); }
  OleSession(const OleSession&) = delete;
  OleSession& operator=(const OleSession&) = delete;

  bool ok() const noexcept { return ok_; }
  void end() noexcept {
    if (ok_) ::OleUninitialize();
    ok_ = false;
  }

 private:
  bool ok_;
};

}  // namespace base
