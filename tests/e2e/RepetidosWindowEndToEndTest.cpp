// SPDX-License-Identifier: GPL-3.0-or-later
// The repeated-jump screen in the real window under a virtual X server (Xvfb), driven by keys
// (xdotool) as a coach would: "Saltos repetidos" opened from the start screen, the athlete
// chosen, a 15 s test and a 10/5 test run on the jump-mat emulator rebounding on a
// pseudo-terminal, each saved with Enter. The rows in the database file are checked, and the
// figures the screen shows, recomputed from them, against the same arithmetic done by hand.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "VirtualDisplay.h"
#include "WindowProcess.h"
#include "XwdShot.h"
#include "figures/FinPrueba.h"
#include "figures/Rebote.h"
#include "figures/SaltosRepetidos.h"
#include "support/EmulatorProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Quenda::Figures::FinPrueba;
using Quenda::Figures::Rebote;
using Quenda::Figures::ResultadoRepetidos;
using Quenda::Figures::SaltosRepetidos;
using Quenda::Testing::ReadText;
using Quenda::Testing::RunSetUpScript;
using Quenda::Testing::RunToEnd;
using Quenda::Testing::RunXdotool;
using Quenda::Testing::VirtualDisplay;
using Quenda::Testing::WindowEnvironment;
using Quenda::Testing::WindowProcess;
using Quenda::Testing::XwdShot;

constexpr double G = 9.81;
constexpr double PesoKg = 72.5;

struct Row {
    int secuencia = 0;
    float contacto = 0.0f;
    float vuelo = 0.0f;
    std::string comentario;
    std::int64_t fecha = 0;
};

// The figures of a test worked out from its rows alone, step by step as a coach would on
// paper: h = 122.6 · tf² cm, RSI = h(m) / tc from the second jump on (the first one's contact
// is the athlete standing on the mat), Bosco's power g² · ΣTf · T / (4 · n · (T − ΣTf)).
struct Hand {
    double duracion = 0.0;
    double alturaMedia = 0.0;
    double contactoMedio = 0.0;
    double rsiMedio = 0.0;
    double rsiMejor = 0.0;
    double potencia = 0.0;
    std::vector<double> alturasVentana;
    std::vector<double> potenciasVentana;
    std::optional<double> rsi105;
};

double Altura(float vuelo) { return 122.6 * static_cast<double>(vuelo) * static_cast<double>(vuelo); }

double Bosco(double vuelos, double tiempo, double saltos) { return G * G * vuelos * tiempo / (4.0 * saltos * (tiempo - vuelos)); }

Hand ByHand(const std::vector<Row>& rows, const FinPrueba& fin) {
    Hand h;
    const auto n = static_cast<double>(rows.size());
    double vuelos = 0.0;
    std::vector<double> rsis;
    std::vector<double> despegues;
    double reloj = 0.0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) reloj += rows[i].contacto;
        despegues.push_back(reloj);
        reloj += rows[i].vuelo;
        h.alturaMedia += Altura(rows[i].vuelo) / n;
        vuelos += rows[i].vuelo;
        if (i > 0) {
            h.contactoMedio += rows[i].contacto / (n - 1.0);
            rsis.push_back(Altura(rows[i].vuelo) / 100.0 / rows[i].contacto);
        }
    }
    for (double rsi : rsis) h.rsiMedio += rsi / static_cast<double>(rsis.size());
    h.rsiMejor = *std::max_element(rsis.begin(), rsis.end());
    h.duracion = fin.modo == FinPrueba::Modo::Tiempo ? fin.valor : reloj;
    h.potencia = Bosco(vuelos, h.duracion, n);
    if (fin.modo == FinPrueba::Modo::Tiempo) {
        // 5 s windows, each jump in the one its take-off falls in.
        for (int w = 0; w * 5 < fin.valor; ++w) {
            double alturas = 0.0;
            double vuelosVentana = 0.0;
            int saltos = 0;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                if (despegues[i] < w * 5.0 || despegues[i] >= (w + 1) * 5.0) continue;
                alturas += Altura(rows[i].vuelo);
                vuelosVentana += rows[i].vuelo;
                ++saltos;
            }
            h.alturasVentana.push_back(alturas / saltos);
            h.potenciasVentana.push_back(Bosco(vuelosVentana, 5.0, saltos));
        }
    } else {
        // Ten jumps in fifths of two; each jump counts its flight and the fifth's mean contact.
        for (std::size_t f = 0; f < 5; ++f) {
            const Row& a = rows[2 * f];
            const Row& b = rows[2 * f + 1];
            const double contacto = f == 0 ? b.contacto : (static_cast<double>(a.contacto) + b.contacto) / 2.0;
            const double vuelosParte = static_cast<double>(a.vuelo) + b.vuelo;
            h.alturasVentana.push_back((Altura(a.vuelo) + Altura(b.vuelo)) / 2.0);
            h.potenciasVentana.push_back(Bosco(vuelosParte, vuelosParte + 2.0 * contacto, 2.0));
        }
        std::sort(rsis.rbegin(), rsis.rend());
        h.rsi105 = (rsis[0] + rsis[1] + rsis[2] + rsis[3] + rsis[4]) / 5.0;
    }
    return h;
}

class RepetidosWindowEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quenda-repetidos-window-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }

    // Each key in turn; the window takes the events at its next frames.
    void Keys(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) Tool({"key", key});
    }
    void Tool(const std::vector<std::string>& args) {
        EXPECT_EQ(RunXdotool(_display, _folder, args), 0) << ReadText(_folder / "xdotool.out");
    }
    void FindWindow() {
        for (int i = 0; i < 100 && _window.empty(); ++i) {
            std::this_thread::sleep_for(100ms);
            const fs::path found = _folder / "ventana.out";
            if (RunToEnd({"xdotool", "search", "--onlyvisible", "--name", "^Quenda$"}, {"DISPLAY=" + _display}, found) ==
                0) {
                std::istringstream ids(ReadText(found));
                ids >> _window;
            }
        }
    }
    fs::path Shot(const std::string& name) {
        const fs::path shot = _folder / (name + ".xwd");
        EXPECT_EQ(RunToEnd({"xwd", "-root", "-silent", "-display", _display, "-out", shot.string()}, {}, _folder / "xwd.out"),
                  0)
            << ReadText(_folder / "xwd.out");
        return shot;
    }
    std::vector<std::string> Query(const fs::path& data, const std::string& sql) {
        const fs::path output = _folder / "consulta.out";
        EXPECT_EQ(RunToEnd({"sqlite3", "-batch", "-readonly", (data / "quenda.db").string(), sql}, {}, output), 0);
        std::vector<std::string> rows;
        std::istringstream lines(ReadText(output));
        for (std::string line; std::getline(lines, line);) rows.push_back(line);
        return rows;
    }
    // The rows of the kind, in order, once they are in the file (a save takes a few frames).
    std::vector<Row> Saved(const fs::path& data, const std::string& tipo) {
        std::vector<std::string> lines;
        for (int i = 0; i < 50 && lines.empty(); ++i) {
            lines = Query(data, "SELECT Secuencia, printf('%.9g', TiempoContacto), printf('%.9g', TiempoVuelo), "
                                "Comentario, Fecha FROM Entrenamiento WHERE TipoSalto = '" +
                                    tipo + "' ORDER BY Secuencia");
            if (lines.empty()) std::this_thread::sleep_for(200ms);
        }
        std::vector<Row> rows;
        for (const std::string& line : lines) {
            std::istringstream fields(line);
            std::vector<std::string> f;
            for (std::string field; std::getline(fields, field, '|');) f.push_back(field);
            if (f.size() != 5) {
                ADD_FAILURE() << line;
                continue;
            }
            rows.push_back({std::stoi(f[0]), std::stof(f[1]), std::stof(f[2]), f[3], std::stoll(f[4])});
        }
        return rows;
    }

    fs::path _folder;
    std::string _display;
    std::string _window;
};

// What the screen computes from the saved rows is what the hand computation gives.
void ExpectFigures(const std::vector<Row>& rows, const FinPrueba& fin) {
    std::vector<Rebote> rebotes;
    for (const Row& row : rows) rebotes.push_back({row.contacto, row.vuelo});
    const ResultadoRepetidos r = SaltosRepetidos::Calcular(rebotes, fin, PesoKg);
    const Hand h = ByHand(rows, fin);
    constexpr double e = 1e-9;
    EXPECT_EQ(r.saltos, static_cast<int>(rows.size()));
    EXPECT_NEAR(r.duracion, h.duracion, e);
    EXPECT_NEAR(r.alturaMedia, h.alturaMedia, e);
    EXPECT_NEAR(r.contactoMedio, h.contactoMedio, e);
    EXPECT_NEAR(r.rsiMedio, h.rsiMedio, e);
    EXPECT_NEAR(r.rsiMejor, h.rsiMejor, e);
    ASSERT_TRUE(r.potencia.has_value());
    EXPECT_NEAR(*r.potencia, h.potencia, e);
    ASSERT_TRUE(r.potenciaW.has_value());
    EXPECT_NEAR(*r.potenciaW, h.potencia * PesoKg, 1e-7);
    ASSERT_EQ(r.ventanas.size(), h.alturasVentana.size());
    for (std::size_t w = 0; w < r.ventanas.size(); ++w) {
        EXPECT_NEAR(r.ventanas[w].altura, h.alturasVentana[w], e) << w;
        EXPECT_NEAR(r.ventanas[w].potencia, h.potenciasVentana[w], e) << w;
    }
    ASSERT_TRUE(r.fatigaAltura.has_value());
    const double primera = h.alturasVentana.front();
    EXPECT_NEAR(*r.fatigaAltura, 100.0 * (primera - h.alturasVentana.back()) / primera, e);
    ASSERT_TRUE(r.fatigaPotencia.has_value());
    const double potenciaPrimera = h.potenciasVentana.front();
    EXPECT_NEAR(*r.fatigaPotencia, 100.0 * (potenciaPrimera - h.potenciasVentana.back()) / potenciaPrimera, e);
    // The emulated athlete tires: the last part is lower than the first.
    EXPECT_GT(*r.fatigaAltura, 0.0);
    EXPECT_EQ(r.rsi105.has_value(), h.rsi105.has_value());
    if (r.rsi105 && h.rsi105) {
        EXPECT_NEAR(*r.rsi105, *h.rsi105, e);
    }
}

// Each test is stored whole, every row with the test's end as its comment and one date, the
// moment it was saved.
void ExpectOneTest(const std::vector<Row>& rows, const std::string& comentario, std::int64_t desde, std::int64_t hasta) {
    ASSERT_FALSE(rows.empty());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].secuencia, static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].comentario, comentario);
        EXPECT_EQ(rows[i].fecha, rows.front().fecha);
    }
    EXPECT_GE(rows.front().fecha, desde);
    EXPECT_LE(rows.front().fecha, hasta);
    // The first line is the athlete standing on the mat; then the emulator's rebounds.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_GE(rows[i].contacto, 0.18f);
        EXPECT_LE(rows[i].contacto, 0.28f);
    }
}

TEST_F(RepetidosWindowEndToEnd, ACoachRunsAndSavesATimedAndATenFiveTestByKeys) {
    for (const char* zone : {"America/Argentina/Buenos_Aires", "Pacific/Auckland"}) {
        SCOPED_TRACE(zone);
        const fs::path data = _folder / (std::string("datos-") + (zone[0] == 'A' ? "ba" : "akl"));
        const std::vector<std::string> common{"--data-dir", data.string(), "--locale", "es_ES", "--time-zone", zone};
        // The group and the athlete, made headless beforehand.
        std::vector<std::string> options{"--device", "simulator"};
        options.insert(options.end(), common.begin(), common.end());
        ASSERT_EQ(RunSetUpScript(options,
                                 "click btnAcceptAgreement\nscreen Listas\nclick btnNuevo\ntype inputNombre Juveniles\n"
                                 "click btnSaveNew\nframes 2\ntoggle scrollContent/01 on\nclick btnOpen\nframes 2\n"
                                 "click btnNuevo\ntype Nombre Ana\ntype Apellido Perez\ntype Peso 72,5\n"
                                 "click btnSaveNew\nframes 2\n",
                                 _folder),
                  0)
            << ReadText(_folder / "alta.out");

        VirtualDisplay display(_folder);
        ASSERT_FALSE(display.name().empty()) << ReadText(_folder / "xvfb.log");
        _display = display.name();
        _window.clear();
        Quenda::Testing::EmulatorProcess mat({"--rebound", "--tire", "0.5", "--seed", "7"});
        std::vector<std::string> argv{QUENDA_EXECUTABLE, "--device", mat.slavePath()};
        argv.insert(argv.end(), common.begin(), common.end());
        const std::vector<std::string> env =
            WindowEnvironment(_display, {"SDL_AUDIODRIVER=dummy", std::string("TZ=") + zone});
        WindowProcess quenda(argv, env, _folder / "quenda.out");
        ASSERT_TRUE(quenda.started());
        FindWindow();
        ASSERT_FALSE(_window.empty()) << "no window\n" << ReadText(_folder / "quenda.out");
        std::this_thread::sleep_for(1s);

        // From "Inicio": Tab past "Conexion", "Sensibilidad", "Saltos", "Test" and more to
        // "Saltos repetidos", Enter; then "Lista" and "Deportista", each its second option.
        Keys({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Return"});
        Keys({"Tab", "Down", "Down", "Return", "Tab", "Down", "Down", "Return"});
        const fs::path antes = Shot("antes");

        // 15 s, the first preset. Tab past "Despegue" and "Fin de la prueba" to "Iniciar",
        // Enter; once the mat's clock has run out, Shift+Tab twice goes back round the
        // locked form to "Guardar", and Enter saves.
        const std::int64_t inicio = std::time(nullptr);
        Keys({"Tab", "Tab", "Tab", "Return"});
        std::this_thread::sleep_for(22s);
        const fs::path quince = Shot("quince");
        Keys({"shift+Tab", "shift+Tab", "Return"});
        const std::vector<Row> tiempo = Saved(data, "SALTOS REPETIDOS TIEMPO");
        const std::int64_t guardado = std::time(nullptr);
        // The form unfolds at the window's next frames.
        std::this_thread::sleep_for(1s);

        // The saved test unlocks the form; Tab from "Guardar" comes round to "Lista", and
        // three more to "Fin de la prueba", whose fifth option is "10/5 (10 saltos)".
        Keys({"Tab", "Tab", "Tab", "Tab", "Down", "Down", "Down", "Down", "Down", "Return"});
        const std::int64_t inicioDiez = std::time(nullptr);
        Keys({"Tab", "Return"});
        std::this_thread::sleep_for(14s);
        const fs::path diez = Shot("diez");
        Keys({"shift+Tab", "shift+Tab", "Return"});
        const std::vector<Row> cantidad = Saved(data, "SALTOS REPETIDOS CANTIDAD");
        const std::int64_t fin = std::time(nullptr);
        EXPECT_EQ(quenda.Stop(), 0) << ReadText(_folder / "quenda.out");

        for (const fs::path& shot : {antes, quince, diez}) {
            const XwdShot screen = XwdShot::Read(shot);
            EXPECT_EQ(screen.width, 1280u) << shot;
            EXPECT_GT(screen.colours, 4u) << shot << ": the screenshot shows no drawn window";
        }
        // The results and the chart are drawn at the end of each test.
        EXPECT_NE(ReadText(antes), ReadText(quince));
        EXPECT_NE(ReadText(quince), ReadText(diez));

        EXPECT_EQ(Query(data, "SELECT COUNT(DISTINCT Fecha), COUNT(DISTINCT UsuarioID) FROM Entrenamiento"),
                  std::vector<std::string>{"2|1"});
        ExpectOneTest(tiempo, "15 s", inicio, guardado);
        ExpectOneTest(cantidad, "10 saltos", inicioDiez, fin);
        ASSERT_GE(tiempo.size(), 15u);
        ASSERT_EQ(cantidad.size(), 10u);
        // The mat's clock: every landing inside the 15 s, and the next rebound would not fit.
        double reloj = tiempo.front().vuelo;
        for (std::size_t i = 1; i < tiempo.size(); ++i) reloj += static_cast<double>(tiempo[i].contacto) + tiempo[i].vuelo;
        EXPECT_LE(reloj, 15.0);
        EXPECT_GT(reloj, 15.0 - 0.28 - 0.55);
        ExpectFigures(tiempo, {FinPrueba::Modo::Tiempo, 15, false});
        ExpectFigures(cantidad, {FinPrueba::Modo::Cantidad, 10, false});
    }
}

}  // namespace
