#pragma once

#include <QComboBox>
#include <QListView>
#include <QWidget>
#include <vector>

#include "app/action_table.h"
#include "app/entry_filter.h"
#include "app/entry_list_model.h"
#include "app/entry_list_view.h"
#include "sheet/rect.h"

namespace tessarin {

// The right side of the main window, top to bottom: the list toolbar and the
// filter field over the entry list; the move and sort bar; and the "Set" box
// with the frame list and its toolbar.
class TSidePanel final : public QWidget {
 public:
  static constexpr int kWidth = 228;
  // The Set box's height, and the least it shrinks to in a small window.
  static constexpr int kSetHeight = 200;
  static constexpr int kSetLeast = 96;

  TSidePanel(const TActionTable& actions, QWidget& parent);

  TEntryListView& EntryList() { return *entryList_; }
  TEntryFilter& EntryFilter() { return *entryFilter_; }
  QListView& FrameList() { return *frameList_; }
  TEntryListModel& EntryRows() { return *entryRows_; }
  TEntryListModel& FrameRows() { return *frameRows_; }
  QComboBox& SortCombo() { return *sortCombo_; }
  // The entries of the selected rows of the entry list, in list order.
  std::vector<RectPtr> SelectedEntries() const;
  // Selects the rows of the selected entries and no others, keeping the current
  // row when it is one of them; hides the rows the filter leaves out.
  void ShowSelectedEntries();
  // The actions of a toolbar's slots in strip order, null for separators.
  const std::vector<QAction*>& ListSlots() const { return listSlots_; }
  const std::vector<QAction*>& BottomSlots() const { return bottomSlots_; }
  const std::vector<QAction*>& FrameSlots() const { return frameSlots_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* createListPanel(const TActionTable& actions);
  QWidget* createBottomPanel(const TActionTable& actions);
  QWidget* createSetPanel(const TActionTable& actions);

  TEntryListView* entryList_ = nullptr;
  TEntryFilter* entryFilter_ = nullptr;
  QListView* frameList_ = nullptr;
  TEntryListModel* entryRows_ = nullptr;
  TEntryListModel* frameRows_ = nullptr;
  QComboBox* sortCombo_ = nullptr;
  QWidget* bottomBar_ = nullptr;
  QWidget* setBox_ = nullptr;
  std::vector<QAction*> listSlots_, bottomSlots_, frameSlots_;
};

}  // namespace tessarin
