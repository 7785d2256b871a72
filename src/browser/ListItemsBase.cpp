#include "browser/ListItemsBase.h"

#include <cstdio>
#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"

namespace Quenda {

using Platform::Runtime;
using Platform::ScreenObject;

void ListItemsBase::Awake() {
    if (itemToClone) itemToClone->gameObject().SetActive(false);
}

std::string ListItemsBase::PositionName(int position) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", position);
    return buffer;
}

BasicItemToggle& ListItemsBase::CloneRow(std::shared_ptr<const BasicItem> item,
                                         BasicItemToggle::DeleteCallback deleteAction) {
    ScreenObject& container = scrollContent->gameObject();
    ScreenObject& clone = Runtime::Instance().Instantiate(itemToClone->gameObject(), container);
    auto* row = clone.GetComponent<BasicItemToggle>();
    if (row == nullptr) {
        Platform::Log::Error("La plantilla de fila no tiene BasicItemToggle: " + clone.name());
        throw std::logic_error("row template without BasicItemToggle");
    }
    row->Init(std::move(item), toggleGroup.get(), [this](bool b) { SelectionAction(b); }, std::move(deleteAction));
    return *row;
}

BasicItemToggle& ListItemsBase::Add(std::shared_ptr<const BasicItem> item, BasicItemToggle::DeleteCallback deleteAction) {
    BasicItemToggle& row = CloneRow(std::move(item), std::move(deleteAction));
    ScreenObject& container = scrollContent->gameObject();
    const int position = container.childCount() - static_cast<int>(addOffset) - 1;
    row.gameObject().SetSiblingIndex(position);
    row.gameObject().SetName(PositionName(position));
    return row;
}

BasicItemToggle& ListItemsBase::Insert(std::shared_ptr<const BasicItem> item, int index) {
    BasicItemToggle& row = CloneRow(std::move(item), [this](int i) { RemoveAt(i); });
    row.gameObject().SetSiblingIndex(index + 1);
    return row;
}

void ListItemsBase::RemoveAt(int index) {
    Runtime::Instance().Destroy(Get(index));
}

ScreenObject& ListItemsBase::Get(int index) const {
    return scrollContent->gameObject().GetChild(index);
}

void ListItemsBase::Clear() {
    if (!scrollContent) return;
    ScreenObject& container = scrollContent->gameObject();
    const std::int64_t count = container.childCount();
    const std::int64_t end = count - static_cast<std::int64_t>(addOffset);
    for (std::int64_t i = 1; i < end; ++i) Runtime::Instance().Destroy(container.GetChild(static_cast<int>(i)));
}

const BasicItem& ListItemsBase::currentBasicItem() const {
    const auto active = toggleGroup->ActiveToggles();
    if (active.empty()) throw std::logic_error("currentBasicItem needs a selected row");
    ScreenObject& container = scrollContent->gameObject();
    for (int i = 1; i < container.childCount(); ++i) {
        auto* row = container.GetChild(i).GetComponent<BasicItemToggle>();
        if (row != nullptr && row->toggle.get() == active.front()) return row->basicItem();
    }
    throw std::logic_error("the selected toggle is not a row of this list");
}

}  // namespace Quenda
