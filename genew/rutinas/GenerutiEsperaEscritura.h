#pragma once
// The wait of a run that writes one document after another when a document's unit of work is
// refused because another workstation holds the company database's write lock (the lock
// time-out): the document's unit, undone whole by the run, is tried again, a bounded number of
// times scaled to the documents the run still has, with a progress text while it waits; when
// the tries run out the run gives a reason naming the lock it waited for.
#include <QString>

#include <exception>
#include <stdexcept>

// Tries granted per document still to write (each try waits up to the engine's lock time-out).
// A setting of the process, 6 unless changed.
extern int EsperasEscrituraPorDocumento;

// Whether the error is the lock time-out ("Lock request time out period exceeded.", 1222).
bool EsEsperaBloqueoEscritura(const std::exception &e);
bool EsEsperaBloqueoEscritura(const QString &Mensaje);

class EsperaEscritura
{
public:
    // A run with that many documents to write.
    explicit EsperaEscritura(int Documentos);
    ~EsperaEscritura(); // the progress text goes
    EsperaEscritura(const EsperaEscritura &) = delete;
    EsperaEscritura &operator=(const EsperaEscritura &) = delete;

    // After a document's refused unit was undone: true (the progress text shown) when it is to
    // be tried again, false when the run's tries are used up.
    bool OtraVez();
    // A document written: one fewer remains.
    void DocumentoEscrito();
    // The reason of a run that cannot go on; BloqueoNombrado, when not empty, is the named lock
    // the run held or waited for as well.
    QString Motivo(const QString &BloqueoNombrado = QString()) const;

    int Esperas() const { return m_esperas; }

private:
    int m_restantes;
    int m_esperas = 0;
    bool m_mostrado = false;
};

// The reason of a run that waited in vain, raised as an error.
class EEsperaEscrituraAgotada : public std::runtime_error
{
public:
    explicit EEsperaEscrituraAgotada(const QString &Motivo) : std::runtime_error(Motivo.toStdString()) {}
};

// Runs Paso (a step that writes nothing when refused) again while the lock time-out refuses it
// and the wait lasts; then raises EEsperaEscrituraAgotada with the reason naming the locks.
template <typename Paso>
void ConEsperaEscritura(EsperaEscritura &Espera, const QString &BloqueoNombrado, Paso paso)
{
    for (;;) {
        try {
            paso();
            return;
        } catch (const std::exception &e) {
            if (!EsEsperaBloqueoEscritura(e)) throw;
            if (!Espera.OtraVez()) throw EEsperaEscrituraAgotada(Espera.Motivo(BloqueoNombrado));
        }
    }
}
