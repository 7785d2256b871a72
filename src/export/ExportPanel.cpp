// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ExportPanel.h"

#include "platform/share/ShareSheet.h"

namespace Quenda {

namespace {

// A label whose handle yields nothing is skipped, so a screen may leave out some of them.
void SetText(const Platform::ObjectHandle<Platform::Label>& label, std::string text) {
    if (Platform::Label* target = label.get()) target->text = std::move(text);
}

}  // namespace

void ExportPanel::Show(const std::filesystem::path& file, bool opened) {
    // Kept for the two buttons, which offer this file or its folder later.
    _file = file;
    SetText(archivo, file.filename().string());
    SetText(carpeta, file.parent_path().string());
    // Separate from opened: after one failed attempt the buttons stay enabled as long as the
    // desktop can open files at all.
    const bool canShare = Platform::ShareSheet::Current().CanShare();
    SetText(mensaje, opened ? Abierto : SinEscritorio);
    for (Platform::Button* button : {abrir.get(), abrirCarpeta.get()}) {
        if (button != nullptr) button->interactable = canShare;
    }
    gameObject().SetActive(true);
}

void ExportPanel::Abrir() { Offer(_file, Abierto); }

void ExportPanel::AbrirCarpeta() { Offer(_file.parent_path(), "Carpeta abierta con el programa del escritorio."); }

void ExportPanel::Offer(const std::filesystem::path& target, const char* success) {
    // Before the first Show there is no file, so a press does nothing.
    if (_file.empty()) return;
    SetText(mensaje, Platform::ShareSheet::Current().ShareFile(target) ? success : SinEscritorio);
}

}  // namespace Quenda
