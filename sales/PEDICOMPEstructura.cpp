// TfPEDICOMP: the proposal from the bill of materials, the saved rows of the order line, and
// saving and deleting them. The grid's reloads never touch COMPOPED; "&Grabar" replaces the
// line's rows (also those the view boxes hide) in one unit of work, so that a refused row
// leaves the saved structure as it was.
#include "sales/PEDICOMP.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Outline.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <algorithm>
#include <QSet>

#include <memory>
#include <tuple>

struct TfPEDICOMP::Fila
{
    QString CodigoArticulo, CodigoRuta, CodigoComponente, CodigoRutaComponente, NuevoComponente, CodigoRutaNuevoComponente,
        NuevoTipo, ComponenteVariable, DescuentoManual;
    double NuevaCantidad = 0;
    int NuevaOperacion = 0;
    int Linea = 0;
};

namespace {

const char *const kCampos[] = {"CodigoArticulo",         "CodigoRuta",       "CodigoComponente",
                               "CodigoRutaComponente",   "NuevoComponente",  "CodigoRutaNuevoComponente",
                               "NuevaCantidad",          "NuevoTipo",        "NuevaOperacion",
                               "ComponenteVariable",     "DescuentoManual"};

// A key condition: the column equals the text (an empty text also matches NULL).
QString Igual(const char *Columna, const QString &Valor)
{
    const QString c = QString::fromLatin1(Columna);
    if (Valor.isEmpty()) return u'(' + c + QStringLiteral(" = '' OR ") + c + QStringLiteral(" IS NULL)");
    return c + QStringLiteral(" = ") + almacen::Literal(Valor);
}

QString LineaDelPedido()
{
    return QStringLiteral("NumeroRegistro = %1 AND LineaRegistro = %2").arg(NumeroRegistroEstructura).arg(LineaRegistroEstructura);
}

struct Posicion
{
    QString articulo, ruta, componente, rutaComponente;
    QString Clave() const
    {
        return (articulo + u'\x1f' + ruta + u'\x1f' + componente + u'\x1f' + rutaComponente).toUpper();
    }
};

} // namespace

void TfPEDICOMP::VaciarTemporal()
{
    if (EnEdicion(Temporal)) Temporal->Cancel();
    Temporal->EmptyTable();
    m_lineaMaxima = 0;
}

bool TfPEDICOMP::HayEstructuraGrabada() const
{
    return almacen::PrimerNumero(QStringLiteral("SELECT COUNT(*) FROM COMPOPED WHERE ") + LineaDelPedido()) > 0;
}

void TfPEDICOMP::AgregarFila(const Fila &F)
{
    try {
        Temporal->Append();
        Temporal->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(F.CodigoArticulo);
        Temporal->FieldByName(QStringLiteral("CodigoRuta"))->SetAsString(F.CodigoRuta);
        Temporal->FieldByName(QStringLiteral("CodigoComponente"))->SetAsString(F.CodigoComponente);
        Temporal->FieldByName(QStringLiteral("CodigoRutaComponente"))->SetAsString(F.CodigoRutaComponente);
        Temporal->FieldByName(QStringLiteral("NuevoComponente"))->SetAsString(F.NuevoComponente);
        Temporal->FieldByName(QStringLiteral("CodigoRutaNuevoComponente"))->SetAsString(F.CodigoRutaNuevoComponente);
        Temporal->FieldByName(QStringLiteral("NuevaCantidad"))->SetAsFloat(F.NuevaCantidad);
        Temporal->FieldByName(QStringLiteral("NuevoTipo"))->SetAsString(F.NuevoTipo);
        Temporal->FieldByName(QStringLiteral("NuevaOperacion"))->SetAsInteger(F.NuevaOperacion);
        Temporal->FieldByName(QStringLiteral("ComponenteVariable"))->SetAsString(F.ComponenteVariable);
        Temporal->FieldByName(QStringLiteral("DescuentoManual"))->SetAsString(F.DescuentoManual);
        Temporal->Post();
    } catch (const std::exception &) {
        try {
            if (EnEdicion(Temporal)) Temporal->Cancel();
        } catch (const std::exception &) {
        }
    }
}

void TfPEDICOMP::CargarEstructuraDesdeRuta()
{
    if (!Temporal->Active()) return;
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CreaOutlineArticulo"));
    VaciarTemporal();
    const QString rutaArticulo = EditCodigoRuta->Text().trimmed();

    TOutline outline;
    MDAlmacen->CreaOutlineArticulo(CodigoArticuloEstructura, rutaArticulo, QStringLiteral("Normal"), &outline);
    std::vector<Posicion> posiciones;
    QSet<QString> vistas;
    const QString sep = QStringLiteral(";");
    for (int i = 2; i <= outline.ItemCount(); ++i) {
        const TOutlineNode *nodo = outline.Items(i);
        const TOutlineNode *padre = nodo->Parent();
        if (!padre) continue;
        Posicion p{ObtenerElemento(0, padre->Text, sep).trimmed(), ObtenerElemento(1, padre->Text, sep).trimmed(),
                   ObtenerElemento(0, nodo->Text, sep).trimmed(), ObtenerElemento(1, nodo->Text, sep).trimmed()};
        if (vistas.contains(p.Clave())) continue;
        vistas.insert(p.Clave());
        posiciones.push_back(p);
    }
    std::sort(posiciones.begin(), posiciones.end(), [](const Posicion &a, const Posicion &b) {
        return std::tie(a.articulo, a.ruta, a.componente, a.rutaComponente) < std::tie(b.articulo, b.ruta, b.componente, b.rutaComponente);
    });

    CursorEspera espera;
    m_cargando = true;
    Temporal->DisableControls();
    try {
        for (const Posicion &p : posiciones) {
            auto q = almacen::Abrir(
                this, QStringLiteral("SELECT CodigoArticulo, CodigoRuta, CodigoComponente, CodigoRutaComponente, Cantidad, Tipo, "
                                     "NumeroOperacion, ComponenteVariable, DescuentoManual FROM COMPONEN WHERE ")
                          + Igual("CodigoComponente", p.componente) + QStringLiteral(" AND ") + Igual("CodigoRutaComponente", p.rutaComponente)
                          + QStringLiteral(" AND ") + Igual("CodigoArticulo", p.articulo) + QStringLiteral(" AND ")
                          + Igual("CodigoRuta", p.ruta));
            if (!q || q->Eof()) continue;
            const auto texto = [&q](const char *c) { return q->FieldByName(QString::fromLatin1(c))->AsString().trimmed(); };
            Fila f;
            f.CodigoArticulo = texto("CodigoArticulo");
            f.CodigoRuta = texto("CodigoRuta");
            f.CodigoComponente = texto("CodigoComponente");
            f.CodigoRutaComponente = texto("CodigoRutaComponente");
            f.NuevoComponente = f.CodigoComponente;
            f.CodigoRutaNuevoComponente = f.CodigoRutaComponente;
            f.NuevaCantidad = q->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
            f.NuevoTipo = texto("Tipo");
            f.NuevaOperacion = int(q->FieldByName(QStringLiteral("NumeroOperacion"))->AsInteger());
            f.ComponenteVariable = texto("ComponenteVariable");
            f.DescuentoManual = texto("DescuentoManual");
            AgregarFila(f);
        }
    } catch (...) {
        m_cargando = false;
        Temporal->EnableControls();
        throw;
    }
    m_cargando = false;
    Temporal->EnableControls();
    Temporal->First();
}

void TfPEDICOMP::CargarEstructuraGrabada()
{
    if (!Temporal->Active()) return;
    VaciarTemporal();
    auto q = almacen::Abrir(this, QStringLiteral("SELECT * FROM COMPOPED WHERE ") + LineaDelPedido() + QStringLiteral(" ORDER BY Linea"));
    if (!q) return;
    CursorEspera espera;
    m_cargando = true;
    Temporal->DisableControls();
    for (q->First(); !q->Eof(); q->Next()) {
        const auto texto = [&q](const char *c) { return q->FieldByName(QString::fromLatin1(c))->AsString().trimmed(); };
        Fila f;
        f.CodigoArticulo = texto("CodigoArticulo");
        f.CodigoRuta = texto("CodigoRuta");
        f.CodigoComponente = texto("CodigoComponente");
        f.CodigoRutaComponente = texto("CodigoRutaComponente");
        f.NuevoComponente = texto("NuevoComponente");
        f.CodigoRutaNuevoComponente = texto("CodigoRutaNuevoComponente");
        f.NuevaCantidad = q->FieldByName(QStringLiteral("NuevaCantidad"))->AsFloat();
        f.NuevoTipo = texto("NuevoTipo");
        f.NuevaOperacion = int(q->FieldByName(QStringLiteral("NuevaOperacion"))->AsInteger());
        f.ComponenteVariable = texto("ComponenteVariable");
        f.DescuentoManual = texto("DescuentoManual");
        AgregarFila(f);
    }
    m_cargando = false;
    Temporal->EnableControls();
    Temporal->First();
}

QList<TfPEDICOMP::Fila> TfPEDICOMP::FilasTemporal()
{
    QList<Fila> filas;
    const bool filtrada = Temporal->Filtered();
    m_cargando = true;
    Temporal->DisableControls();
    Temporal->SetFiltered(false);
    for (Temporal->First(); !Temporal->Eof(); Temporal->Next()) {
        const auto texto = [this](const char *c) { return Temporal->FieldByName(QString::fromLatin1(c))->AsString().trimmed(); };
        Fila f;
        f.Linea = int(Temporal->FieldByName(QStringLiteral("Linea"))->AsInteger());
        f.CodigoArticulo = texto("CodigoArticulo");
        f.CodigoRuta = texto("CodigoRuta");
        f.CodigoComponente = texto("CodigoComponente");
        f.CodigoRutaComponente = texto("CodigoRutaComponente");
        f.NuevoComponente = texto("NuevoComponente");
        f.CodigoRutaNuevoComponente = texto("CodigoRutaNuevoComponente");
        f.NuevaCantidad = Temporal->FieldByName(QStringLiteral("NuevaCantidad"))->AsFloat();
        f.NuevoTipo = texto("NuevoTipo");
        f.NuevaOperacion = int(Temporal->FieldByName(QStringLiteral("NuevaOperacion"))->AsInteger());
        f.ComponenteVariable = texto("ComponenteVariable");
        f.DescuentoManual = texto("DescuentoManual");
        filas << f;
    }
    Temporal->SetFiltered(filtrada);
    Temporal->First();
    Temporal->EnableControls();
    m_cargando = false;
    return filas;
}

void TfPEDICOMP::pbGrabarClick(QObject *)
{
    if (EnEdicion(Temporal)) {
        MensajeSegunSilencio(QStringLiteral("¡Debe cancelar la edición previamente!"));
        return;
    }
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    const QList<Fila> filas = FilasTemporal();
    const QString rutaArticulo = EditCodigoRuta->Text().trimmed();
    if (!fGENEINIC->IniciarTransaccion()) return;
    bool correcto = !almacen::Ejecutar(QStringLiteral("DELETE FROM COMPOPED WHERE ") + LineaDelPedido(), QStringLiteral("Silenciosa")).fallo;
    for (const Fila &f : filas) {
        if (!correcto) break;
        // Rows of the line's own article carry the route chosen; a sub-assembly's rows keep
        // their parent's route, so that readers find them under it.
        const QString ruta = f.CodigoArticulo.compare(CodigoArticuloEstructura, Qt::CaseInsensitive) == 0 ? rutaArticulo : f.CodigoRuta;
        const QString valores = QStringLiteral("%1, %2, %3, ").arg(NumeroRegistroEstructura).arg(LineaRegistroEstructura).arg(f.Linea)
            + almacen::Literal(f.CodigoArticulo) + QStringLiteral(", ") + almacen::Literal(ruta) + QStringLiteral(", ")
            + almacen::Literal(f.CodigoComponente) + QStringLiteral(", ") + almacen::Literal(f.CodigoRutaComponente)
            + QStringLiteral(", ") + almacen::Literal(f.NuevoComponente) + QStringLiteral(", ")
            + almacen::Literal(f.CodigoRutaNuevoComponente) + QStringLiteral(", ") + almacen::LiteralNumero(f.NuevaCantidad)
            + QStringLiteral(", ") + almacen::Literal(f.NuevoTipo) + QStringLiteral(", ") + QString::number(f.NuevaOperacion)
            + QStringLiteral(", ") + almacen::Literal(f.ComponenteVariable) + QStringLiteral(", ") + almacen::Literal(f.DescuentoManual);
        QString columnas = QStringLiteral("NumeroRegistro, LineaRegistro, Linea");
        for (const char *c : kCampos) columnas += QStringLiteral(", ") + QString::fromLatin1(c);
        correcto = !almacen::Ejecutar(QStringLiteral("INSERT INTO COMPOPED (") + columnas + QStringLiteral(") VALUES (") + valores
                                          + u')',
                                      QStringLiteral("Silenciosa"))
                        .fallo;
    }
    if (!correcto) {
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        MensajeSegunSilencio(QStringLiteral("¡Error grabando los componentes del pedido!"));
        return;
    }
    if (!fGENEINIC->FinalizarTransaccion()) return;
    SetModalResult(TModalResult::mrOk);
}

void TfPEDICOMP::pbEliminarClick(QObject *)
{
    if (EnEdicion(Temporal)) {
        MensajeSegunSilencio(QStringLiteral("¡Debe cancelar la edición previamente!"));
        return;
    }
    // The system's report of a failed statement is shown by the core data module.
    if (almacen::Ejecutar(QStringLiteral("DELETE FROM COMPOPED WHERE ") + LineaDelPedido()).fallo) return;
    SetModalResult(TModalResult::mrOk);
}
