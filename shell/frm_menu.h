#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>

namespace tavro {

class frm_Main;

// Every menu of the program. None is a window menu bar: each opens as a popup, under a title
// of the main window's menu bar, on the result list or on the tray icon.
class frm_Menu : public QObject {
    Q_OBJECT

  public:
    explicit frm_Menu(frm_Main& main);

    QMenu ppm_File{QStringLiteral("&File")};
    QMenu ppm_Skins{QStringLiteral("&Skins")};
    QMenu menu_list_rt{QStringLiteral("List")};
    QMenu ppm_Help{QStringLiteral("&Help")};
    QMenu menu_tray{QStringLiteral("tray")};

    QAction* ppi_Copy;
    QAction* ppi_Clear;
    QAction* ppi_Reset;
    QAction* ppi_SelectAll;
    QAction* ppi_SaveListAs;
    QAction* ppi_Undo;
    QAction* ppi_RestoreLastList;
    QAction* ppi_HarvestFile;
    // Also in the tray menu, before Quit.
    QAction* ppi_PauseWatching;
    QAction* ppi_Exit;
    QAction* ppi_Titanium;
    QAction* listCopy;
    QAction* listSelectAll;
    QAction* listRemove;
    QAction* listClearSelection;
    QAction* listReset;
    // The Delete key on the result list: Remove from List without the menu.
    QAction* listDelete;
    QAction* h2use;
    QAction* ppi_About;
    QAction* trayShow;
    QAction* trayQuit;

    void ppi_SelectAll_Click();
    // The pause item reads as what it will do.
    void showWatchingPaused(bool paused);

  private:
    template <class Handler>
    QAction* item(QMenu& menu, const QString& caption, Handler handler);

    void exitChosen();
    void showChosen();
    void quitChosen();

    frm_Main& main_;
};

}  // namespace tavro
