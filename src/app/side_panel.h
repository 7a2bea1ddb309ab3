#pragma once

#include <QComboBox>
#include <QListView>
#include <QWidget>
#include <vector>

#include "app/action_table.h"
#include "app/entry_list_model.h"

namespace tessarin {

// The right side of the main window, top to bottom: the list toolbar over the
// entry list, which takes the height the window gives; the move and sort bar;
// and the "Set" box with the frame list and its toolbar.
class TSidePanel final : public QWidget {
 public:
  static constexpr int kWidth = 228;

  TSidePanel(const TActionTable& actions, QWidget& parent);

  QListView& EntryList() { return *entryList_; }
  QListView& FrameList() { return *frameList_; }
  TEntryListModel& EntryRows() { return *entryRows_; }
  TEntryListModel& FrameRows() { return *frameRows_; }
  QComboBox& SortCombo() { return *sortCombo_; }
  // The actions of a toolbar's slots in strip order, null for separators.
  const std::vector<QAction*>& ListSlots() const { return listSlots_; }
  const std::vector<QAction*>& BottomSlots() const { return bottomSlots_; }
  const std::vector<QAction*>& FrameSlots() const { return frameSlots_; }

 private:
  QWidget* createListPanel(const TActionTable& actions);
  QWidget* createBottomPanel(const TActionTable& actions);
  QWidget* createSetPanel(const TActionTable& actions);

  QListView* entryList_ = nullptr;
  QListView* frameList_ = nullptr;
  TEntryListModel* entryRows_ = nullptr;
  TEntryListModel* frameRows_ = nullptr;
  QComboBox* sortCombo_ = nullptr;
  std::vector<QAction*> listSlots_, bottomSlots_, frameSlots_;
};

}  // namespace tessarin
