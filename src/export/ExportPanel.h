// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"

namespace Quenda {

// The panel an export opens when its file is written: the file's name and folder, and what
// became of handing it to the desktop. "Abrir" offers the file again, "Abrir carpeta" its
// folder; when the desktop cannot open either, the panel says so, and when it has no program
// to open files at all, both are disabled and the panel says why.
class ExportPanel : public Platform::Component {
public:
    Platform::ObjectHandle<Platform::Label> archivo;
    Platform::ObjectHandle<Platform::Label> carpeta;
    Platform::ObjectHandle<Platform::Label> mensaje;
    Platform::ObjectHandle<Platform::Button> abrir;
    Platform::ObjectHandle<Platform::Button> abrirCarpeta;

    // Shows the panel for a written file; opened: whether the desktop took it.
    void Show(const std::filesystem::path& file, bool opened);
    void Abrir();
    void AbrirCarpeta();

    const std::filesystem::path& file() const { return _file; }

    static constexpr const char* Guardado = "Archivo guardado.";
    static constexpr const char* Abierto = "Archivo guardado y abierto con el programa del escritorio.";
    static constexpr const char* SinEscritorio =
        "El escritorio no puede abrir archivos (no se encontró xdg-open). Ábralo desde la carpeta indicada.";

private:
    void Offer(const std::filesystem::path& target, const char* success);

    std::filesystem::path _file;
};

}  // namespace Quenda
