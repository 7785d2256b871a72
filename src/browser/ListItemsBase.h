#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "browser/BasicItemToggle.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"
#include "platform/runtime/ScreenObject.h"
#include "records/BasicItem.h"

namespace Quenda {

// A scrolling list whose rows are clones of a row template. The children of scrollContent are,
// in order: the hidden template (position 0), the rows (row k at position k), and addOffset
// trailing children that are not rows. Rows added with Add are named by their position ("01").
// Removing a row takes effect at the end of the frame; until then it keeps its position.
class ListItemsBase : public Platform::Component {
public:
    Platform::ObjectHandle<Platform::RectBox> scrollContent;
    Platform::ObjectHandle<Platform::ToggleGroupCustom> toggleGroup;
    Platform::ObjectHandle<BasicItemToggle> itemToClone;
    std::uint32_t addOffset = 0;

    // One row per item, in order, without a delete action; nothing when the template, the
    // content container or the group is missing. Existing rows stay.
    template <class T>
    void Listar(const std::vector<T>& items) {
        static_assert(std::is_base_of_v<BasicItem, T>, "rows show BasicItems");
        if (!itemToClone || !scrollContent || !toggleGroup) return;
        for (const T& item : items) Add(std::make_shared<T>(item), {});
    }

    // A row after the last row, before the trailing children, named by its position.
    BasicItemToggle& Add(std::shared_ptr<const BasicItem> item, BasicItemToggle::DeleteCallback deleteAction);
    // A row that becomes row number index + 1; its delete action is RemoveAt and its name stays
    // the clone's default until a caller numbers it.
    BasicItemToggle& Insert(std::shared_ptr<const BasicItem> item, int index);
    void RemoveAt(int index);
    Platform::ScreenObject& Get(int index) const;
    // Removes every row, keeping the template and the trailing children.
    void Clear();

    // The item of the first selected row in the group's joining order; needs a selected row.
    const BasicItem& currentBasicItem() const;

    // Called with the new state whenever a row's toggle changes.
    virtual void SelectionAction(bool b) = 0;

    // The position written as the rows are named: at least two digits.
    static std::string PositionName(int position);

protected:
    void Awake() override;

private:
    BasicItemToggle& CloneRow(std::shared_ptr<const BasicItem> item, BasicItemToggle::DeleteCallback deleteAction);
};

}  // namespace Quenda
