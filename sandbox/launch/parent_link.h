#pragma once

#include <optional>
#include <string>

namespace vorn::sandbox {

/// One end of the socket between a sandbox and the process that started it. It carries whole messages, and blocks.
class ParentLink {
 public:
  /// Takes over the descriptor.
  explicit ParentLink(int descriptor) : descriptor_(descriptor) {}
  ParentLink(const ParentLink&) = delete;
  ParentLink& operator=(const ParentLink&) = delete;
  ~ParentLink();

  int Descriptor() const { return descriptor_; }
  /// False when the other end has gone.
  bool Send(const std::string& message) const;
  /// Nothing when the other end has gone.
  std::optional<std::string> Receive() const;

 private:
  bool fill(void* buffer, size_t size) const;

  int descriptor_;
};

}  // namespace vorn::sandbox
