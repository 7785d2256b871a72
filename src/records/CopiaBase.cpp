#include "records/CopiaBase.h"

#include "platform/db/Transaction.h"
#include "platform/log/Log.h"
#include "records/Entrenamiento.h"
#include "records/Lista.h"
#include "records/Usuario.h"

namespace Quenda {

namespace {

using Platform::Database;
using Platform::RecordMapping;

// Rows of the table; 0 for a table that does not exist yet. False when counting failed.
template <typename T>
bool Count(Database& database, std::size_t& count) {
    const std::string& table = RecordMapping<T>::Description().name;
    count = 0;
    if (!database.TableExists(table)) return database.IsOpen();
    std::int64_t rows = -1;
    const bool ok = database.select("select count(*) from " + Platform::QuoteIdentifier(table), {},
                                    [&rows](Platform::RowReader& reader) { reader.Read(rows); });
    if (!ok || rows < 0) return false;
    count = static_cast<std::size_t>(rows);
    return true;
}

// Every row of the table, checked against its count so that a failed read is not taken
// for an empty table.
template <typename T>
bool ReadEvery(Database& database, std::vector<T>& records) {
    std::size_t expected = 0;
    if (!Count<T>(database, expected)) return false;
    records = database.readAll<T>();
    return records.size() == expected;
}

template <typename T>
bool Replace(Database& destino, const std::vector<T>& records) {
    const std::string table = Platform::QuoteIdentifier(RecordMapping<T>::Description().name);
    return destino.ensureTable<T>() && destino.execute("delete from " + table) >= 0 &&
           destino.insertAllKeepingKeys(records);
}

CopiaBase::Resultado Failure(std::string mensaje) {
    Platform::Log::Error("Copia de la base de datos: " + mensaje);
    return {false, {}, std::move(mensaje)};
}

}  // namespace

std::string CopiaBase::Describir(const Cuentas& cuentas) {
    return std::to_string(cuentas.listas) + " listas, " + std::to_string(cuentas.usuarios) + " usuarios, " +
           std::to_string(cuentas.entrenamientos) + " saltos";
}

bool CopiaBase::Contar(Database& database, Cuentas& cuentas) {
    return Count<Models::Lista>(database, cuentas.listas) && Count<Models::Usuario>(database, cuentas.usuarios) &&
           Count<Models::Entrenamiento>(database, cuentas.entrenamientos);
}

CopiaBase::Resultado CopiaBase::Copiar(Database& origen, Database& destino, bool reemplazar) {
    if (!origen.IsOpen()) return Failure("no se pudo abrir el origen. " + origen.StatusText());
    if (!destino.IsOpen()) return Failure("no se pudo abrir el destino. " + destino.StatusText());

    std::vector<Models::Lista> listas;
    std::vector<Models::Usuario> usuarios;
    std::vector<Models::Entrenamiento> entrenamientos;
    if (!ReadEvery(origen, listas) || !ReadEvery(origen, usuarios) || !ReadEvery(origen, entrenamientos))
        return Failure("no se pudo leer el origen. " + origen.StatusText());
    const Cuentas leidos{listas.size(), usuarios.size(), entrenamientos.size()};

    Platform::Transaction transaction(destino);
    if (!transaction.IsActive()) return Failure("no se pudo empezar a escribir en el destino. " + destino.StatusText());
    Cuentas previos;
    if (!Contar(destino, previos)) return Failure("no se pudo leer el destino. " + destino.StatusText());
    if (previos != Cuentas{} && !reemplazar)
        return Failure("el destino ya tiene datos (" + Describir(previos) +
                       "); no se copió nada. Use --reemplazar para sustituirlos.");
    if (!Replace(destino, listas) || !Replace(destino, usuarios) || !Replace(destino, entrenamientos))
        return Failure("no se pudo escribir en el destino; quedó como estaba. " + destino.StatusText());
    Cuentas escritos;
    if (!Contar(destino, escritos) || escritos != leidos)
        return Failure("las cuentas del destino (" + Describir(escritos) + ") no son las del origen (" +
                       Describir(leidos) + "); quedó como estaba.");
    if (!transaction.Commit()) return Failure("no se pudo confirmar la copia; el destino quedó como estaba. " + destino.StatusText());

    Cuentas finales;
    if (!Contar(destino, finales) || finales != leidos)
        return Failure("tras la copia, el destino tiene " + Describir(finales) + " en lugar de " + Describir(leidos) + ".");
    Platform::Log::Info("Copia de la base de datos: " + Describir(finales));
    return {true, finales, "Copiados: " + Describir(finales) + "."};
}

}  // namespace Quenda
