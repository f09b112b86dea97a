#include "ui/DialogView.h"

#include "engine/core/Object.h"

namespace Morvane {

namespace {
engine::Ref<DialogView> singleton;
}

DialogView* DialogView::Instance() { return singleton.Get(); }
void DialogView::Init() { singleton = this; }
void DialogView::Clear(bool /*immediate*/) {}

}  // namespace Morvane
