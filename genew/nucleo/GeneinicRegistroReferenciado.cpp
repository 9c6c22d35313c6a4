// Going from a field to the master record it refers to: the foreign-key destinations name the
// form that maintains the referenced table, which is opened on the record.
#include "genew/nucleo/Geneinic.h"

#include "genew/nucleo/GeneinicManejadores.h"
#include "genew/nucleo/GeneinicServiciosModulo.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/Field.h"
#include "platform/ui/Form.h"

#include <QCoreApplication>
#include <QMetaType>

namespace {

const QString kSinAcceso = QStringLiteral("No hay acceso al registro solicitado desde este contexto");

// The value of a name=value line (names compared without regard to letter case).
QString ValorListaReferenciado(const QStringList &lista, const QString &nombre)
{
    // The first matching line wins, and a line without an equals sign is skipped. The split is at
    // the first equals sign, so a value may hold others. No match gives a null string, which the
    // caller treats like an empty value.
    for (const QString &linea : lista) {
        const qsizetype igual = linea.indexOf(u'=');
        if (igual >= 0 && linea.left(igual).compare(nombre, Qt::CaseInsensitive) == 0) return linea.mid(igual + 1);
    }
    return QString();
}

// The data set whose table the field's record belongs to: a client data set stands for the
// data set of its provider on the same form.
TDataSet *DataSetOrigen(TField *campo)
{
    // The answer is null when a client data set has no owning form or its provider is not found
    // there; the caller then reports that there is no access.
    TDataSet *d = campo->DataSet();
    if (auto *cds = qobject_cast<TClientDataSet *>(d)) {
        QObject *form = BuscarSiguienteFormulario(cds);
        auto *proveedor = qobject_cast<TDataSetProvider *>(form ? BuscarComponente(form, cds->ProviderName(), false) : nullptr);
        return proveedor ? proveedor->DataSet() : nullptr;
    }
    return d;
}

// Builds the TABLE.FIELD key looked up in DestinosClavesForaneas. Upper-casing comes first so that
// the owner prefix is found in whatever case it was written: dbo.Clientes with the field Codigo
// gives CLIENTES.Codigo. Data sets of other kinds give an empty key, hence no destination.
QString ClaveDestino(TDataSet *d, const TField *campo)
{
    if (auto *t = qobject_cast<TKRMTable *>(d)) {
        QString tabla = t->TableName().toUpper();
        const qsizetype dbo = tabla.indexOf(QLatin1String("DBO."));
        if (dbo >= 0) tabla.remove(dbo, 4);
        return tabla + u'.' + campo->FieldName();
    }
    if (auto *q = qobject_cast<TADOQuery *>(d))
        return TModuloDatos::GetMainSQLTable(q->SQLText()).toUpper() + u'.' + campo->FieldName();
    return QString();
}

// The first form of the application of that class, or a new one owned by the application.
TForm *FormularioDeClase(const QString &clase)
{
    // inherits also accepts a form of a derived class, so an open descendant is reused before a
    // new form is made.
    for (QObject *o : geneinic::ComponentesAplicacion())
        if (auto *f = qobject_cast<TForm *>(o); f && f->inherits(clase.toLatin1().constData())) return f;
    // The class is found by its pointer type name, so it must be registered with Qt's meta-type
    // system, and newInstance needs an invokable constructor taking a QObject pointer. Either one
    // lacking ends in the exception that the caller turns into the no-access message.
    const QMetaType tipo = QMetaType::fromName((clase + u'*').toLatin1());
    const QMetaObject *meta = tipo.isValid() ? tipo.metaObject() : nullptr;
    if (!meta) throw std::runtime_error("clase no registrada");
    QObject *nuevo = meta->newInstance(Q_ARG(QObject *, QCoreApplication::instance()));
    auto *form = qobject_cast<TForm *>(nuevo);
    if (!form) {
        delete nuevo;
        throw std::runtime_error("clase no registrada");
    }
    return form;
}

} // namespace

// Resolves the field to a destination, gets its form, checks access, shows it and positions its
// Table1. True means the record was found; each failure after Show closes the form again.
bool TfGENEINIC::IrARegistroReferenciado(TField *Campo)
{
    if (!Campo) return false;
    TDataSet *origen = DataSetOrigen(Campo);
    const QString clave = origen ? ClaveDestino(origen, Campo) : QString();
    QString destino = clave.isEmpty() ? QString() : ValorListaReferenciado(DestinosClavesForaneas, clave);
    // The wildcard entry for the field name is tried only when the table has no entry of its own.
    // An exact entry of NIL is not empty, so it blocks the wildcard and refuses the jump for that
    // table alone.
    if (destino.isEmpty() && !clave.isEmpty())
        destino = ValorListaReferenciado(DestinosClavesForaneas, QStringLiteral("*.") + Campo->FieldName());
    if (destino.isEmpty() || destino == QLatin1String("NIL")) {
        MensajeInformacionSegunSilencio(kSinAcceso);
        return false;
    }
    // A destination is a class, optionally followed by a colon and a companion field: TfX:EMPRESA
    // splits into TfX and EMPRESA, while plain TfX leaves campoClave empty.
    const QString clase = destino.section(u':', 0, 0);
    const QString campoClave = destino.section(u':', 1);

    TForm *form = nullptr;
    try {
        form = FormularioDeClase(clase);
    } catch (const std::exception &) {
        MensajeInformacionSegunSilencio(kSinAcceso);
        return false;
    }
    // The form must exist before this check because its caption is passed to it, but it is not
    // shown until access is granted.
    if (!geneinic::Servicio(ServiciosModuloDatos().accesoProgramaAutorizado, "AccesoProgramaAutorizado")(
            QString::number(CodigoUsuarioActual), form->Caption(), QString()))
        return false;
    form->Show();
    auto *tabla = qobject_cast<TKRMTable *>(BuscarComponente(form, QStringLiteral("Table1"), false));
    if (!tabla) {
        form->Close();
        return false;
    }
    // The order of the values matters: the companion field's value leads and the field's own value
    // follows, matching a key that starts with the companion field.
    QList<Variant> valores;
    if (!campoClave.isEmpty()) {
        const TField *otro = origen->FindField(campoClave);
        if (!otro) {
            form->Close();
            return false;
        }
        valores << Variant(otro->AsString());
    }
    valores << Variant(Campo->AsString());
    if (!tabla->FindKey(valores)) {
        MensajeInformacionSegunSilencio(QStringLiteral("El registro solicitado no existe"));
        form->Close();
        return false;
    }
    return true;
}
