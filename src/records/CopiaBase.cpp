// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/CopiaBase.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

// The largest key, or reference to one, that the origin's table holds; 0 for none.
template <typename T>
bool LargestKey(Database& database, std::int64_t& largest) {
    const Platform::TableDescription& table = RecordMapping<T>::Description();
    largest = 0;
    if (!database.TableExists(table.name)) return database.IsOpen();
    for (const Platform::ColumnDescription& column : table.columns) {
        if (!column.primaryKey && !column.keyReference) continue;
        std::int64_t value = 0;
        const bool ok = database.select("select coalesce(max(" + Platform::QuoteIdentifier(column.name) + "), 0) from " +
                                            Platform::QuoteIdentifier(table.name),
                                        {}, [&value](Platform::RowReader& reader) { reader.Read(value); });
        if (!ok) return false;
        largest = std::max(largest, value);
    }
    return true;
}

// Reads the origin's table in key order, a batch at a time, on a thread of its own, up to two
// batches ahead of the one being written: the file is read while the destination takes the
// rows before, so neither waits on the other. Only this thread uses the origin until it ends.
template <typename T>
class LectorDeLotes {
public:
    explicit LectorDeLotes(Database& origen) : thread_([this, &origen] { Run(origen); }) {}
    ~LectorDeLotes() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    LectorDeLotes(const LectorDeLotes&) = delete;
    LectorDeLotes& operator=(const LectorDeLotes&) = delete;

    // The next batch into `batch`; false once the origin has given every row, or failed.
    bool Next(std::vector<T>& batch) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !ready_.empty() || finished_; });
        if (ready_.empty()) return false;
        batch = std::move(ready_.front());
        ready_.pop_front();
        changed_.notify_all();
        return true;
    }
    // Once Next gave false: whether every read worked, and how many rows came cut.
    bool Ok() {
        std::lock_guard lock(mutex_);
        return ok_;
    }
    std::size_t Cut() {
        std::lock_guard lock(mutex_);
        return cut_;
    }

private:
    static constexpr std::size_t Ahead = 2;

    void Run(Database& origen) {
        std::int64_t after = std::numeric_limits<std::int64_t>::min();
        for (bool more = true; more;) {
            std::vector<T> batch;
            batch.reserve(CopiaBase::FilasPorLote);
            std::size_t cut = 0;
            bool read = false;
            try {
                read = origen.readAfterKey<T>(after, CopiaBase::FilasPorLote, [&](T& record, bool wasCut) {
                    if (wasCut) ++cut;
                    batch.push_back(std::move(record));
                });
            } catch (const std::exception& failure) {
                Platform::Log::Error(std::string("Copia de la base de datos: ") + failure.what());
            }
            more = read && batch.size() == CopiaBase::FilasPorLote;
            if (!batch.empty()) after = RecordMapping<T>::Key(batch.back());
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return ready_.size() < Ahead || stop_; });
            if (stop_) return;
            cut_ += cut;
            ok_ = ok_ && read;
            if (!batch.empty()) ready_.push_back(std::move(batch));
            finished_ = !more;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<T>> ready_;
    bool finished_ = false;
    bool stop_ = false;
    bool ok_ = true;
    std::size_t cut_ = 0;
    // Last: the thread starts once everything it uses is in place.
    std::thread thread_;
};

// Empties the destination's table, then streams the origin's rows into it, read a batch at a
// time in key order while the destination takes the rows of the batch before.
template <typename T>
bool Replace(Database& origen, Database& destino, std::size_t& copied, std::size_t& cut,
             const std::function<void(std::size_t)>& afterBatch) {
    const std::string table = Platform::QuoteIdentifier(RecordMapping<T>::Description().name);
    if (!destino.ensureTable<T>() || destino.execute("delete from " + table) < 0) return false;
    // An origin without the table has nothing of it to give.
    if (!origen.TableExists(RecordMapping<T>::Description().name)) return origen.IsOpen() && destino.moveKeysPastLargest<T>();
    LectorDeLotes<T> lector(origen);
    std::vector<T> batch;
    std::size_t next = 0;
    const bool written = destino.copyKeepingKeys<T>([&]() -> const T* {
        if (next == batch.size()) {
            if (!batch.empty() && afterBatch) afterBatch(copied);
            next = 0;
            if (!lector.Next(batch)) {
                batch.clear();
                return nullptr;
            }
        }
        ++copied;
        return &batch[next++];
    });
    // A destination that stopped early leaves rows unread: the reader is told to stop.
    bool read = false;
    if (written) {
        std::vector<T> rest;
        read = !lector.Next(rest) && lector.Ok();
    }
    cut += lector.Cut();
    return read && written && destino.moveKeysPastLargest<T>();
}

CopiaBase::Resultado Failure(std::string mensaje) {
    Platform::Log::Error("Copia de la base de datos: " + mensaje);
    return {false, {}, {}, std::move(mensaje)};
}

// The first table whose keys the destination cannot hold, as the user reads it; empty when
// every key fits.
template <typename T>
std::string KeyThatDoesNotFit(std::int64_t largest, Database& destino) {
    const std::int64_t limit = destino.largestStorableKey<T>();
    if (largest <= limit) return {};
    return "la tabla " + RecordMapping<T>::Description().name + " del origen tiene la clave " +
           std::to_string(largest) + ", y la del destino solo admite claves hasta " + std::to_string(limit) +
           "; no se copió nada. Copie a una base nueva, cuyas tablas admiten claves de 64 bits.";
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

CopiaBase::Resultado CopiaBase::Copiar(Database& origen, Database& destino, bool reemplazar, const Avance& avance) {
    if (!origen.IsOpen()) return Failure("no se pudo abrir el origen. " + origen.StatusText());
    if (!destino.IsOpen()) return Failure("no se pudo abrir el destino. " + destino.StatusText());

    // The origin's counts now; the rows read later must be as many, or the copy is undone.
    Cuentas leidos;
    std::int64_t largestLista = 0, largestUsuario = 0, largestSalto = 0;
    if (!Contar(origen, leidos) || !LargestKey<Models::Lista>(origen, largestLista) ||
        !LargestKey<Models::Usuario>(origen, largestUsuario) ||
        !LargestKey<Models::Entrenamiento>(origen, largestSalto))
        return Failure("no se pudo leer el origen. " + origen.StatusText());

    Platform::Transaction transaction(destino);
    if (!transaction.IsActive()) return Failure("no se pudo empezar a escribir en el destino. " + destino.StatusText());
    Cuentas previos;
    if (!Contar(destino, previos)) return Failure("no se pudo leer el destino. " + destino.StatusText());
    if (previos != Cuentas{} && !reemplazar)
        return Failure("el destino ya tiene datos (" + Describir(previos) +
                       "); no se copió nada. Use --reemplazar para sustituirlos.");
    for (const std::string& problem : {KeyThatDoesNotFit<Models::Lista>(largestLista, destino),
                                       KeyThatDoesNotFit<Models::Usuario>(largestUsuario, destino),
                                       KeyThatDoesNotFit<Models::Entrenamiento>(largestSalto, destino)}) {
        if (!problem.empty()) return Failure(problem);
    }

    Cuentas copiados;
    Cuentas recortados;
    const auto progress = [&](std::size_t saltos) {
        if (avance) avance(saltos, leidos.entrenamientos);
    };
    if (!Replace<Models::Lista>(origen, destino, copiados.listas, recortados.listas, {}) ||
        !Replace<Models::Usuario>(origen, destino, copiados.usuarios, recortados.usuarios, {}) ||
        !Replace<Models::Entrenamiento>(origen, destino, copiados.entrenamientos, recortados.entrenamientos, progress))
        return Failure("no se pudo copiar; el destino quedó como estaba. " + origen.StatusText() +
                       (origen.StatusText().empty() ? "" : " ") + destino.StatusText());
    if (copiados != leidos)
        return Failure("se leyeron del origen " + Describir(copiados) + " en lugar de " + Describir(leidos) +
                       "; el destino quedó como estaba.");
    Cuentas escritos;
    if (!Contar(destino, escritos) || escritos != leidos)
        return Failure("las cuentas del destino (" + Describir(escritos) + ") no son las del origen (" +
                       Describir(leidos) + "); quedó como estaba.");
    if (!transaction.Commit()) return Failure("no se pudo confirmar la copia; el destino quedó como estaba. " + destino.StatusText());

    Cuentas finales;
    if (!Contar(destino, finales) || finales != leidos)
        return Failure("tras la copia, el destino tiene " + Describir(finales) + " en lugar de " + Describir(leidos) + ".");
    Platform::Log::Info("Copia de la base de datos: " + Describir(finales));
    if (recortados != Cuentas{})
        Platform::Log::Warning("Copia de la base de datos: textos cortados en " + Describir(recortados));
    return {true, finales, recortados, "Copiados: " + Describir(finales) + "."};
}

}  // namespace Quenda
