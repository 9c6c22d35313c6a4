// TfCCOMDIRE: the controls of the reception addresses master and the range of a numeric code.
#include "genew/dialogos/Ccomdire.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/dialogos/MaestroControles.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Panel.h"

#include <QGridLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

TfCCOMDIRE::TfCCOMDIRE(QObject *Owner) : TFormularioMaestro(Owner, TDisposicion::Ficha)
{
    setObjectName(QStringLiteral("fCCOMDIRE"));
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(4, 4, 4, 4);
    auto *rejilla = new QGridLayout;
    principal->addLayout(rejilla);
    principal->addWidget(PanelControl);
    TMaestroControles c(this, rejilla, DataSource1);
    EditCodigo = c.Edit(QStringLiteral("Codigo"), QStringLiteral("Código"));
    EditNombre = c.Edit(QStringLiteral("Nombre"), QStringLiteral("Nombre"));
    c.Edit(QStringLiteral("Direccion"), QStringLiteral("Dirección"));
    c.Edit(QStringLiteral("CodigoPostal"), QStringLiteral("Población"));
    c.EditAlLado(QStringLiteral("Poblacion"));
    c.Edit(QStringLiteral("Provincia"), QStringLiteral("Provincia"));
    c.Edit(QStringLiteral("Pais"), QStringLiteral("País"));
    c.Edit(QStringLiteral("Telefono"), QStringLiteral("Teléfono"));
    c.Edit(QStringLiteral("Fax"), QStringLiteral("Fax"));
    c.Edit(QStringLiteral("PersonaContacto"), QStringLiteral("Persona Contacto"));
    CampoClave = EditCodigo;
    ClaveEditadaBuscadaYReiniciada = true;
    IniciarMaestro(QStringLiteral("Maestro de Direcciones de Recepción"), QStringLiteral("DIRRECEP"));
    DimensionarVentana(480);
}

bool TfCCOMDIRE::ClaveEnRango(const QString &Texto)
{
    static const QRegularExpression entero(QStringLiteral("^[+-]?[0-9]+$"));
    if (!entero.match(Texto).hasMatch()) return true;
    bool ok = false;
    const qint64 valor = Texto.toLongLong(&ok);
    if (ok && valor >= 1 && valor <= 999999999) return true;
    MensajeSegunSilencio(QStringLiteral("¡ El valor debe estar entre 1 y 999999999 !"));
    return false;
}
