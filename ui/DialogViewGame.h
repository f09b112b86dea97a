#pragma once
// A scene-local dialog manager with the same contract as DialogView, without the singleton and
// the particle holder. It logs every request.

#include "ui/DialogViewBase.h"

namespace Morvane {

class DialogViewGame : public DialogViewBase {
 public:
  /// Hides the shade.
  void Init();

 protected:
  /// Logs "$Dialog# AddDialog <full type name>".
  void OnAddDialogRequested(const std::string& fullTypeName) override;
};

}  // namespace Morvane
