// The registry of form classes by name.
#include "genew/modulo/RegistroFormularios.h"

#include <QHash>

namespace {

// Returns a reference to the one shared table, so a change made through it is seen by the other
// functions here.
QHash<QString, TFabricaFormulario> &Registro()
{
    // Built on the first call, so a form unit may register itself during static initialisation,
    // whatever the order of the units.
    static QHash<QString, TFabricaFormulario> registro;
    return registro;
}

} // namespace

void RegistrarClaseFormulario(const QString &Clase, const TFabricaFormulario &Fabrica)
{
    // Storing only non-empty factories lets CrearFormularioPorClase call what it finds without
    // testing it.
    if (Fabrica)
        Registro().insert(Clase, Fabrica);
    else
        Registro().remove(Clase);
}

bool ClaseFormularioRegistrada(const QString &Clase)
{
    return Registro().contains(Clase);
}

QStringList ClasesFormularioRegistradas()
{
    QStringList clases = Registro().keys();
    // QHash gives its keys in no defined order.
    clases.sort();
    return clases;
}

QWidget *CrearFormularioPorClase(const QString &Clase, QObject *Owner)
{
    const auto it = Registro().constFind(Clase);
    return it == Registro().constEnd() ? nullptr : (*it)(Owner);
}

QString TextoFuncionNoDisponible()
{
    return QStringLiteral("Función todavía no disponible");
}
