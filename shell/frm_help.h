#pragma once

#include "shell/info_window.h"

namespace tavro {

class frm_Main;

// How to use the program. It opens beside the main window, which stays disabled until the help
// window closes, in any way.
class frm_help : public InfoWindow {
    Q_OBJECT

  public:
    explicit frm_help(frm_Main& main);

  protected:
    void okClicked() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    frm_Main& main_;
};

// The program's name and version. Shown modally.
class frm_About : public InfoWindow {
    Q_OBJECT

  public:
    explicit frm_About(frm_Main& main);

  protected:
    void okClicked() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    frm_Main& main_;
};

}  // namespace tavro
