// The refresh command: the click of the main window's refresh button reloads
// the page in that window's browser pane. Each platform's pane is a
// RefreshablePane; the command and its pane forget each other when either
// goes, so a click after the pane is gone does nothing.
#pragma once

namespace browser {

class RefreshCommand;

class RefreshablePane {
 public:
  // Reloads the page now shown.
  virtual void refresh() = 0;

  RefreshablePane(const RefreshablePane&) = delete;
  RefreshablePane& operator=(const RefreshablePane&) = delete;

 protected:
  RefreshablePane() = default;
  ~RefreshablePane();

 private:
  friend class RefreshCommand;
  RefreshCommand* command_ = nullptr;  // the command that acts on this pane, if any
};

class RefreshCommand {
 public:
  RefreshCommand() = default;
  ~RefreshCommand();
  RefreshCommand(const RefreshCommand&) = delete;
  RefreshCommand& operator=(const RefreshCommand&) = delete;

  // Names the pane the command acts on; null names none. A pane named by
  // another command before leaves that one.
  void setTarget(RefreshablePane* pane);
  RefreshablePane* target() const { return target_; }

  // refresh() on the target, if there is one.
  void run() const;

 private:
  RefreshablePane* target_ = nullptr;
};

}  // namespace browser
