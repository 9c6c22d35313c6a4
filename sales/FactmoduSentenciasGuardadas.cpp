// The statements the invoicing module keeps for the runs of the same texts.
#include "sales/FactmoduSentenciasGuardadas.h"
#include "sales/Factmodu.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/modulo/GenemoduSentenciaValores.h"
#include "genew/nucleo/Geneinic.h"

#include <QPointer>

#include <memory>

namespace {

// The texts kept are few (a run's checks and counts); more than these and they are all
// dropped together, so that texts with their values written in do not pile up.
constexpr qsizetype kSentenciasGuardadas = 32;

// The statements of one module, its child: they go with it. They are kept for the kernel's
// connections they were made on, and dropped when the kernel connects anew.
class TSentenciasGuardadas : public QObject
{
public:
    explicit TSentenciasGuardadas(QObject *Modulo) : QObject(Modulo) {}

    std::shared_ptr<TSentenciaRepetida> Sentencia(const QString &Texto, const QString &NombreDatabase, const QString &Opciones,
                                                  TfGENEINIC &Nucleo)
    {
        if (m_database != Nucleo.Database || m_general != Nucleo.DatabaseGeneral) {
            m_sentencias.clear();
            m_database = Nucleo.Database;
            m_general = Nucleo.DatabaseGeneral;
        }
        const QString clave = NombreDatabase + u'\n' + Opciones + u'\n' + Texto;
        const auto it = m_sentencias.constFind(clave);
        if (it != m_sentencias.constEnd()) return it.value();
        if (m_sentencias.size() >= kSentenciasGuardadas) m_sentencias.clear();
        auto sentencia = std::make_shared<TSentenciaRepetida>(Texto, NombreDatabase, Opciones);
        m_sentencias.insert(clave, sentencia);
        return sentencia;
    }

private:
    QPointer<TKRMDatabase> m_database, m_general;
    QHash<QString, std::shared_ptr<TSentenciaRepetida>> m_sentencias;
};

// The statements of the module now created; none once it is freed.
QPointer<TSentenciasGuardadas> g_guardadas;

} // namespace

QString facturacion::EjecutarSentenciaGuardada(const QString &Sentencia, const QString &NombreDatabase, const QString &Opciones,
                                               const QHash<QString, Variant> &Valores, bool &Fallida)
{
    if (!MDFacturacion || !fGENEINIC || Sentencia.isEmpty())
        return EjecutarSentenciaSQLConValores(Sentencia, NombreDatabase, Opciones, Valores, Fallida);
    if (!g_guardadas || g_guardadas->parent() != MDFacturacion) g_guardadas = new TSentenciasGuardadas(MDFacturacion);
    // Held through the run: a statement dropped meanwhile goes when its run ends.
    const std::shared_ptr<TSentenciaRepetida> sentencia = g_guardadas->Sentencia(Sentencia, NombreDatabase, Opciones, *fGENEINIC);
    return sentencia->Ejecutar(Valores, Fallida);
}
