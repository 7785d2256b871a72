// One headless frame (runtime and presenter, the software renderer drawing into memory) of a
// screen whose scroll list holds 50 or 5,000 rows laid out as the saved-runs rows are (a fixed
// height, a toggle and a label). Only the rows in view should cost.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "browser/BasicItemToggle.h"
#include "browser/ListItemsBase.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ScrollView.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "platform/gui/Presenter.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "records/BasicItem.h"

namespace {

using namespace Quenda;
using namespace Quenda::Platform;

// A list that only shows rows; selection does nothing here.
class Lista : public ListItemsBase {
public:
    void SelectionAction(bool) override {}
};

void BuildNameRow(ScreenObject& row) {
    row.AddComponent<RectBox>().height = 40.0f;
    row.AddComponent<ToggleCustom>();
    auto& item = row.AddComponent<BasicItemToggle>();
    item.label = row.AddChild("label").AddComponent<Label>();
}

void BM_ScrollFrame(benchmark::State& state) {
    Log::SetStderr(false);
    Runtime::ResetForTests();
    Runtime& runtime = Runtime::Instance();
    const int rows = static_cast<int>(state.range(0));
    runtime.RegisterScreen("Lista", [rows](ScreenObject& root) {
        root.AddComponent<RectBox>().padding = 16.0f;
        ScreenObject& listObject = root.AddChild("lista");
        auto& listBox = listObject.AddComponent<RectBox>();
        listBox.scroll = true;
        listBox.height = 420.0f;
        auto& group = listObject.AddComponent<ToggleGroupCustom>();
        ScreenObject& content = listObject.AddChild("scrollContent");
        auto& contentBox = content.AddComponent<RectBox>();
        listObject.AddComponent<ScrollView>().content = &content;
        ScreenObject& rowTemplate = content.AddChild("itemToClone", BuildNameRow);
        auto& list = listObject.AddComponent<Lista>();
        list.scrollContent = contentBox;
        list.toggleGroup = group;
        list.itemToClone = rowTemplate.GetComponent<BasicItemToggle>();
        std::vector<BasicItem> items;
        for (int i = 0; i < rows; ++i) items.emplace_back(i + 1, "01/02/2024 10:" + std::to_string(i % 60) + " (7)");
        list.Listar(items);
    });
    std::unique_ptr<Presenter> presenter = Presenter::Create(runtime, Presenter::Mode::Headless, 1024, 720);
    if (!presenter) {
        state.SkipWithError("no headless renderer");
        return;
    }
    runtime.LoadScreen("Lista");
    for (int i = 0; i < 5; ++i) runtime.Frame(1.0f / 60.0f);
    for (auto _ : state) runtime.Frame(1.0f / 60.0f);
    presenter.reset();
    Runtime::ResetForTests();
}

}  // namespace

BENCHMARK(BM_ScrollFrame)->Arg(50)->Arg(5000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
