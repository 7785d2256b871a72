// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/CommandLineText.h"
#include "app/CopyCommand.h"
#include "app/ScreenRegistry.h"
#include "device/BluetoothManager.h"
#include "device/BluetoothReader.h"
#include "export/ExportFile.h"
#include "platform/db/Database.h"
#include "shell/DatabaseComponent.h"
#include "platform/db/DatabaseLocation.h"
#include "platform/gui/Presenter.h"
#include "platform/gui/PresenterScriptScreen.h"
#include "platform/link/LinkAdapter.h"
#include "platform/locale/Clock.h"
#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"
#include "platform/log/Log.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/script/LinkScriptDevice.h"
#include "platform/script/ScriptRunner.h"
#include "platform/share/AtomicFile.h"
#include "platform/share/DesktopShareSheet.h"
#include "platform/share/ShareSheet.h"
#include "platform/settings/SettingsStore.h"


namespace {

using namespace Quenda::Platform;

// Starts the program from the command line: options are parsed and their values judged, and only
// then are the data folder, the log and the settings set up. The run then either ends in a
// database copy or goes on to choose the database, register the screens, connect a device and
// create the presenter. That presenter serves three endings: a script, a headless run of two
// frames, or the window loop. The order matters: the settings and the log live in the data folder,
// and a screen name can be checked only once the screens are registered.
constexpr const char* kSettingsFile = "ajustes.json";
// Seconds per frame handed to ScriptRunner, about 16.67 ms, for scripts and for the headless run
// without one.
constexpr float kScriptFrameTime = 1.0f / 60.0f;
// This size is handed to Presenter::Create in both modes, not just the headless one.
constexpr int kHeadlessWidth = 1024;
constexpr int kHeadlessHeight = 720;
// The exit status of a command line that cannot be used as given.
constexpr int kUsageError = 2;

// A window needs a display; SDL_VIDEODRIVER names one explicitly.
bool HasDisplay() {
    // An empty variable counts as unset. Only the environment is read and no display is opened, so
    // a DISPLAY that names a dead server still gives true, and the failure is left to
    // Presenter::Create.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

std::filesystem::path DefaultDataDir() { return Application::persistentDataPath(); }

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Quenda: medición del salto vertical con plataforma de contacto.", "quenda"};
    Quenda::App::CommandLineText::Apply(cli);

    std::string dataDir;
    std::string localeName;
    std::string timeZone;
    std::string clock;
    // Must match a name in RegisterScreens, or a start without --screen ends at the unknown screen
    // message.
    std::string screen = "Inicio";
    bool headless = false;
    std::string script;
    std::string screenshot;
    bool version = false;
    std::string device;
    // Optional, so that a seed of 0 can be told from no seed at all.
    std::optional<std::uint32_t> seed;
    std::string database;
    std::vector<std::string> copy;
    bool replace = false;
    cli.add_option("--data-dir", dataDir,
                   "Carpeta de la base de datos, los ajustes, el registro y las exportaciones "
                   "(por omisión, las carpetas de datos y de caché del usuario)");
    cli.add_option("--locale", localeName, "Convenciones de números y fechas, p. ej. es_ES (por omisión, las del sistema)");
    cli.add_option("--time-zone", timeZone, "Zona horaria, p. ej. Europe/Madrid (por omisión, la del sistema)");
    cli.add_option("--clock", clock, "El reloj empieza en este instante UTC (ISO 8601, p. ej. 2025-03-05T10:00:00Z) "
                                     "y avanza con los fotogramas");
    cli.add_option("--screen", screen, "Primera pantalla (por omisión, Inicio)");
    cli.add_flag("--headless", headless, "Sin ventana: dibuja en memoria, sin sonido");
    // ExistingFile turns a missing script into a parse error, reported before the data folder is
    // created.
    cli.add_option("--script", script, "Ejecuta las órdenes de este archivo y termina")->check(CLI::ExistingFile);
    cli.add_option("--screenshot", screenshot, "Sin ventana: guarda el último fotograma como PNG en este archivo");
    cli.add_flag("--version", version, "Muestra la versión y termina");
    cli.add_option("--device", device, "Elige y conecta al empezar: «simulator» (la plataforma simulada) o la ruta "
                                       "de un puerto serie");
    cli.add_option("--seed", seed, "Semilla de los valores de la plataforma simulada");
    cli.add_option("--database", database,
                   "Dónde se guardan los registros: un archivo SQLite o un servidor PostgreSQL "
                   "(postgresql://usuario@servidor:puerto/base, «host=… dbname=…», o las variables PG*); "
                   "por omisión, lo elegido en Conexión o el archivo de la carpeta de datos")
        ->option_text("BASE");
    // The parser takes exactly two values here, so the vector is either empty or holds ORIGEN and
    // DESTINO in that order.
    cli.add_option("--copiar-base", copy,
                   "Copia todas las listas, usuarios y saltos de ORIGEN a DESTINO (archivos o servidores) "
                   "y termina; estado de salida 0 si copió, 1 si no, 2 si ORIGEN o DESTINO no valen, "
                   "3 si copió cortando textos más largos que su columna")
        ->expected(2)
        ->option_text("ORIGEN DESTINO");
    cli.add_flag("--reemplazar", replace, "Con --copiar-base: sustituye los datos que el destino ya tenga");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 also throws for --help, so this return is not always a failure: exit prints the
        // help or the error and gives the matching status, 0 for help.
        return cli.exit(error);
    }
    // Comes before the value checks, so --version together with an unknown --locale still prints
    // the version and returns 0.
    if (version) {
        std::printf("Quenda %s\n", Application::version().c_str());
        return 0;
    }
    // Values the parser cannot judge are checked before anything is created or opened.
    using Quenda::App::CommandLineText;
    // An empty value counts as not given: it passes this check, and the locale is later taken from
    // the environment.
    if (!localeName.empty() && !Locale::Supports(localeName)) {
        std::fprintf(stderr, "--locale: «%s» no es una configuración regional conocida (ejemplo: es_ES)\n",
                     CommandLineText::Echo(localeName).c_str());
        return kUsageError;
    }
    if (!timeZone.empty() && !TimeZone::Knows(timeZone)) {
        std::fprintf(stderr, "--time-zone: «%s» no es una zona horaria conocida (ejemplo: Europe/Madrid)\n",
                     CommandLineText::Echo(timeZone).c_str());
        return kUsageError;
    }
    // Empty in two cases, no --clock or one that does not parse; the next check tells them apart
    // by looking at the text itself.
    const std::optional<std::int64_t> start = clock.empty() ? std::nullopt : Clock::ParseUtc(clock);
    if (!clock.empty() && !start) {
        std::fprintf(stderr, "Instante no válido para --clock: %s (ejemplo: 2025-03-05T10:00:00Z)\n",
                     CommandLineText::Echo(clock).c_str());
        return kUsageError;
    }
    // Resolved here so that a bad location stops the run before the data folder exists, but
    // applied only further down, after the settings are in place.
    std::optional<DatabaseLocation> databaseFlag;
    if (!database.empty()) {
        std::string problem;
        databaseFlag = DatabaseLocation::Resolve(database, problem);
        if (!databaseFlag) {
            std::fprintf(stderr, "--database: no se puede usar «%s»: %s.\n", CommandLineText::Echo(database).c_str(),
                         problem.c_str());
            return kUsageError;
        }
    }

    // Made absolute at once, so a relative folder keeps pointing to the same place even if the
    // working directory changes later.
    const std::filesystem::path data = dataDir.empty() ? DefaultDataDir() : std::filesystem::absolute(dataDir);
    // A given folder holds the cache as well: /tmp/q yields /tmp/q for the data and /tmp/q/cache
    // for the temporary files. Without the option both paths keep their defaults.
    if (!dataDir.empty()) {
        Application::SetPersistentDataPath(data.string());
        Application::SetTemporaryCachePath((data / "cache").string());
    }
    // A folder that already exists is not an error for create_directories; the error code is set
    // when the path cannot be made, and no exception is thrown for it.
    std::error_code error;
    std::filesystem::create_directories(data, error);
    if (error) {
        std::fprintf(stderr, "No se puede crear la carpeta de datos %s: %s\n", data.c_str(), error.message().c_str());
        return 1;
    }
    Log::OpenFile(data);
    // The reader logs a warning on every idle frame while a mat is connected: the terminal
    // shows errors only, and the file in the data folder keeps every level.
    Log::SetStderrLevel(LogLevel::Error);
    // Has to precede the database choice below, which reads the saved location through
    // SettingsStore::Current.
    SettingsStore::SetCurrent(std::make_unique<SettingsStore>(data / kSettingsFile));
    // An export cut short by a kill left its hidden temporary file in the export folder.
    AtomicFile::RemoveStaleTemporaries(Quenda::ExportFile::Folder());
    if (localeName.empty()) Locale::InitFromEnvironment();
    else Locale::SetCurrent(localeName);
    if (timeZone.empty()) TimeZone::InitFromEnvironment();
    else TimeZone::SetCurrent(timeZone);
    // From here on the clock is set to the given instant; the onInputStep handler below is what
    // moves it forward.
    if (start) Clock::SetFixed(*start);
    // Set before --device can create the simulated device.
    if (seed) LinkAdapter::SetSimulatorSeed(*seed);
    // A lone --reemplazar also goes to CopyCommand, with no places, rather than starting the
    // application. The copy returns before the database choice, so a --database given with it is
    // checked but not applied.
    if (!copy.empty() || replace) return Quenda::App::CopyCommand::Run(copy, replace);
    // The flag wins over the location saved in the settings, and with neither SetLocation is not
    // called. A saved location that cannot be resolved ends the run with status 2 instead of
    // quietly falling back to another database, where the records would be missing.
    if (databaseFlag) {
        Quenda::DatabaseComponent::SetLocation(*databaseFlag);
    } else if (const std::string chosen = SettingsStore::Current().GetString(DatabaseLocation::SettingKey); !chosen.empty()) {
        std::string problem;
        const std::optional<DatabaseLocation> location = DatabaseLocation::Resolve(chosen, problem);
        if (!location) {
            std::fprintf(stderr, "No se puede usar la base de datos elegida en Conexión: %s. Elija otra con --database.\n",
                         problem.c_str());
            return kUsageError;
        }
        Quenda::DatabaseComponent::SetLocation(*location);
    }

    Runtime& runtime = Runtime::Instance();
    LinkAdapter::AttachTo(runtime);
    // The single reader lives on a persistent object, so it outlives every screen while a mat
    // receives and its lines reach whichever engine subscribes.
    Quenda::BluetoothReader::EnsureInstance(runtime);
    if (!clock.empty()) {
        // The fixed clock follows the frame clock; whole milliseconds are carried forward.
        runtime.onInputStep.Add([carried = 0.0]() mutable {
            // The lambda is mutable so that the fraction survives between frames. At 60 frames a
            // second the steps are 16.67, 17.33 and 17.00 ms with the carry included, so the clock
            // advances 16, 17 and 17: 50 ms in three frames. Dropping the fraction would give 48.
            carried += static_cast<double>(Time::deltaTime()) * 1000.0;
            const double whole = std::floor(carried);
            carried -= whole;
            Clock::Advance(static_cast<std::int64_t>(whole));
        });
    }

    Quenda::App::RegisterScreens(runtime);
    if (runtime.ScreenIndex(screen) < 0) {
        std::fprintf(stderr, "No existe la pantalla «%s».\n", screen.c_str());
        return 1;
    }

    if (!device.empty()) {
        // Stays null when no simulator is listed or the path cannot be opened, and one check below
        // covers both. Any text other than exactly "simulator" is taken as a path.
        std::shared_ptr<LinkDevice> picked;
        if (device == "simulator") {
            for (const LinkDeviceEntry& entry : LinkAdapter::AvailableDevices()) {
                if (entry.kind == LinkDeviceEntry::Kind::Simulator) {
                    picked = LinkAdapter::CreateDevice(entry);
                    break;
                }
            }
        } else {
            picked = LinkAdapter::OpenPath(device);
        }
        if (!picked) {
            std::fprintf(stderr, "No se puede usar el dispositivo «%s».\n", device.c_str());
            return 1;
        }
        // Comes after EnsureInstance, so the reader exists when the connection starts, and before
        // LoadScreen builds the first screen.
        Quenda::BluetoothManager::ConectarAlIniciar(picked);
    }

    if (!headless && !HasDisplay()) {
        std::fprintf(stderr, "No hay pantalla (ni DISPLAY ni WAYLAND_DISPLAY) para abrir la ventana. "
                             "Pruebe con --headless.\n");
        return 1;
    }
    const Presenter::Mode mode = headless ? Presenter::Mode::Headless : Presenter::Mode::Window;
    std::unique_ptr<Presenter> presenter = Presenter::Create(runtime, mode, kHeadlessWidth, kHeadlessHeight);
    if (!presenter) {
        std::fprintf(stderr, headless ? "No se pudo preparar el dibujo sin ventana.\n"
                                      : "No se pudo abrir la ventana (¿hay pantalla?). Pruebe con --headless.\n");
        return 1;
    }
    runtime.LoadScreen(screen);

    PresenterScriptScreen scriptScreen(*presenter);
    LinkScriptDevice scriptDevice;
    if (!script.empty()) {
        // A failed script sets the status but does not return at once, so a requested screenshot
        // is still taken and shows the state in which the script stopped.
        int status = 0;
        std::ifstream in(script);
        ScriptRunner runner(runtime, scriptScreen, scriptDevice, kScriptFrameTime);
        const ScriptRunner::Result result = runner.Run(in);
        if (!result.ok) {
            std::fprintf(stderr, "%s\n", result.Describe().c_str());
            status = 1;
        }
        // The script runs on its own frame clock, in a window too, and the program ends with it.
        if (!screenshot.empty()) {
            // CaptureNextFrame only makes the request; the frame after it is the one captured, so
            // the two calls must stay in this order.
            presenter->CaptureNextFrame(screenshot);
            runner.Frame();
        }
        return status;
    }

    if (headless) {
        // Without a script the first screen is drawn and, when asked, captured.
        ScriptRunner runner(runtime, scriptScreen, scriptDevice, kScriptFrameTime);
        // The first frame runs the loaded screen before anything is captured; the second is the
        // one CaptureNextFrame picks up.
        runner.Frame();
        if (!screenshot.empty()) presenter->CaptureNextFrame(screenshot);
        runner.Frame();
        // Any result but true counts as a failure, including none at all, so status 0 with a
        // screenshot means the capture was reported as done.
        if (!screenshot.empty() && presenter->captureResult() != true) {
            std::fprintf(stderr, "No se pudo escribir la captura %s.\n", screenshot.c_str());
            return 1;
        }
        return 0;
    }

    // Installed for the interactive window alone: script and headless runs have returned by now.
    ShareSheet::SetCurrent(std::make_unique<DesktopShareSheet>());
    presenter->RunUntilQuit();
    return 0;
}
