#pragma once

#include <memory>
#include <string>

#include "tests/desktop/x_session.h"

namespace tavro::keeper_test {

// A bare private X server (no window manager), for as long as the object lives.
class PrivateDisplay {
  public:
    PrivateDisplay();
    [[nodiscard]] const std::string& name() const { return name_; }  // ":3"
    // Ends the server, as when a user's session closes.
    void close() { server_.reset(); }

  private:
    std::string name_;
    std::unique_ptr<desktop::Process> server_;
};

}  // namespace tavro::keeper_test
