// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/DeleteBase.h"

#include "lists/BasicItemToggle.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/db/RecordKey.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"

namespace Quenda {

// Reads the selection afresh on each call. A panel without a toggle group counts as having no
// selection.
const BasicItem* DeleteBase::currentBasicItem() const {
    return toggleGroup ? BasicItemToggle::SelectedItem(*toggleGroup) : nullptr;
}

// The template must be captured before ReplaceText or Refuse overwrites the label; otherwise the
// first row's name would stay in every later warning.
void DeleteBase::Awake() {
    if (msjAdvertencia) originalMsgAdvertencia = msjAdvertencia->text;
}

void DeleteBase::OnEnable() {
    // Every showing starts again from the template, so no earlier row's name remains.
    const BasicItem* item = currentBasicItem();
    if (item == nullptr) {
        Platform::Log::Warning("Panel de borrado mostrado sin fila seleccionada");
        ReplaceText("");
        return;
    }
    ReplaceText(item->Name);
}

namespace {

std::string WithName(std::string text, const std::string& name) {
    const std::string placeholder = DeleteBase::NamePlaceholder;
    // The search resumes after the inserted name, so a name that itself contains "%name%" is not
    // expanded again and the loop ends. With "a %name%" and "Ana", the match at 2 gives "a Ana"
    // and the search goes on from 5.
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + name.size())) {
        text.replace(at, placeholder.size(), name);
    }
    return text;
}

}  // namespace

void DeleteBase::ReplaceText(const std::string& name) {
    if (msjAdvertencia) msjAdvertencia->text = WithName(originalMsgAdvertencia, name);
}

Platform::Database* DeleteBase::database() const {
    if (!dbManager) {
        Platform::Log::Error("Borrado sin base de datos");
        return nullptr;
    }
    return &dbManager->database();
}

bool DeleteBase::ExecuteOn(Platform::Database& db, const std::string& table, const std::string& sql,
                           const std::vector<Platform::DbValue>& arguments) {
    if (!db.TableExists(table)) return true;
    // Zero affected rows is a success, as for an athlete without jumps; only a negative result is
    // a failure.
    return db.execute(sql, arguments) >= 0;
}

void DeleteBase::Refuse(const std::string& message) {
    const BasicItem* item = currentBasicItem();
    // The log shows "?" when no row is selected or its ID is not a valid key.
    const std::string key =
        item != nullptr && Platform::RecordKey::IsValid(item->ID) ? std::to_string(item->ID) : std::string("?");
    Platform::Log::Error("Borrado rechazado: " + WithName(message, key));
    if (msjAdvertencia) msjAdvertencia->text = WithName(message, item != nullptr ? item->Name : std::string());
}

// Call it straight after the failing step, because the message depends on the database's last
// failure.
void DeleteBase::RefuseFailed(Platform::Database& db, const std::string& what) {
    Refuse(db.LastFailureWasBusy()
               ? "Otro programa está usando la base de datos: no se borró " + what + ". Inténtelo de nuevo en un momento."
               : "No se pudo borrar " + what + ": no se borró nada.");
}

void DeleteBase::CommitAndReload(Platform::Database& db, Platform::Transaction& transaction,
                                 const std::string& what) {
    // On failure the screen is not restarted, so the message stays visible on the panel.
    if (!transaction.Commit()) {
        RefuseFailed(db, what);
        return;
    }
    Platform::Log::Info("Borrado " + what);
    Platform::Runtime::Instance().Restart();
}

}  // namespace Quenda
