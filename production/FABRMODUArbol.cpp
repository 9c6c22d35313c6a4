// TMDFabricacion: the hierarchy of work orders (ORDENF.OrdenPrincipal) and of templates
// (ORDENFP.PlantillaPrincipal). A tree is an outline never shown: roots are the orders given,
// children are added pass after pass until a pass adds none, and unit nodes ("Ud.Int: ",
// "Ud.Ext: ", "Ud.Com: ") go first under their order. A template tree is copied from an order's
// tree in one unit of work.
#include "production/FABRMODU.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/ui/Outline.h"
#include "production/ProduccionSQL.h"
#include "warehouse/AlmamoduSQL.h"

#include <QRegularExpression>
#include <QStringList>

#include <stdexcept>

using almacen::Literal;

namespace {

QStringList LineasDe(const QString &Lista)
{
    return Lista.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
}

// The first node whose caption is the text; none when no node has it.
TOutlineNode *NodoConTexto(TOutline *Arbol, const QString &Texto)
{
    for (int i = 1; i <= Arbol->ItemCount(); ++i)
        if (Arbol->Items(i)->Text == Texto) return Arbol->Items(i);
    return nullptr;
}

// The codes of the children of a node's order or template, in the order the server returns them.
QStringList Hijos(const QString &Caption, bool EsPlantilla)
{
    QString sentencia;
    if (EsPlantilla) {
        sentencia = QStringLiteral("SELECT CodigoPlantilla FROM ORDENFP WHERE PlantillaPrincipal = ") + Literal(Caption);
    } else {
        int orden = 0;
        // A caption that is no number has no child orders.
        if (!produccion::EnteroDe(Caption, orden)) return {};
        sentencia = QStringLiteral("SELECT NumeroOrden FROM ORDENF WHERE OrdenPrincipal = ") + QString::number(orden);
    }
    QStringList hijos;
    const auto q = produccion::Consulta(sentencia);
    for (; q && !q->Eof(); q->Next()) hijos << q->Fields().at(0)->AsString();
    return hijos;
}

QString CaptionUnidad(const QString &Prefijo, const QString &Unidad, const QString &Codigo, const QString &Descripcion)
{
    return (Prefijo + QStringList{Unidad.trimmed(), Codigo.trimmed(), Descripcion.trimmed()}.join(QStringLiteral(" · "))).trimmed();
}

// The columns two tables share, in the order of the target's.
QStringList ColumnasComunes(const QString &Origen, const QString &Destino, const QStringList &Excluir)
{
    QStringList origen;
    if (const auto q = produccion::Consulta(QStringLiteral("SELECT * FROM ") + Origen + QStringLiteral(" WHERE 1=2"), QStringLiteral("Open,Silencio")))
        for (const TField *f : q->Fields()) origen << f->FieldName().toUpper();
    QStringList comunes;
    if (const auto q = produccion::Consulta(QStringLiteral("SELECT * FROM ") + Destino + QStringLiteral(" WHERE 1=2"), QStringLiteral("Open,Silencio")))
        for (const TField *f : q->Fields())
            if (origen.contains(f->FieldName().toUpper()) && !Excluir.contains(f->FieldName(), Qt::CaseInsensitive))
                comunes << f->FieldName();
    return comunes;
}

// Copies rows of an order's table into a template table under the template's code; raises the
// error text given when the statement cannot run.
void CopiarFilas(const QString &Origen, const QString &Destino, int Orden, const QString &Plantilla, const QString &Padre,
                 bool ConPadre, const QString &Error)
{
    const QStringList columnas = ColumnasComunes(Origen, Destino, {QStringLiteral("NumeroOrden"), QStringLiteral("CodigoPlantilla"),
                                                                   QStringLiteral("PlantillaPrincipal")});
    QString destino = QStringLiteral("CodigoPlantilla");
    QString origen = Literal(Plantilla);
    if (ConPadre) {
        destino += QStringLiteral(", PlantillaPrincipal");
        origen += QStringLiteral(", ") + Literal(Padre);
    }
    for (const QString &c : columnas) {
        destino += QStringLiteral(", ") + c;
        origen += QStringLiteral(", ") + c;
    }
    const almacen::Respuesta r = almacen::Ejecutar(QStringLiteral("INSERT INTO ") + Destino + QStringLiteral(" (") + destino
                                                   + QStringLiteral(") SELECT ") + origen + QStringLiteral(" FROM ") + Origen
                                                   + QStringLiteral(" WHERE NumeroOrden = ") + QString::number(Orden),
                                                   QStringLiteral("Silencio"));
    if (almacen::EsFallo(r)) throw std::runtime_error((Error + QStringLiteral(": ") + r.texto).toStdString());
}

} // namespace

void TMDFabricacion::GetTreeViewOT(QString ListaOrdenes, TOutline *TreeView1, const QString &Opciones)
{
    const QStringList raices = LineasDe(ListaOrdenes);
    if (raices.isEmpty() || !TreeView1) return;
    TreeView1->Clear();
    for (const QString &r : raices) TreeView1->AddChildNode(nullptr, r);
    const bool esPlantilla = Opciones.contains(QLatin1String("EsPlantilla"));
    int nivelMaximo = 1;
    bool preguntado = false;
    for (;;) {
        if (nivelMaximo > 20 && !preguntado) {
            preguntado = true;
            QString respuesta;
            ConfirmacionSegunSilencio(QStringLiteral("El árbol de ésta Orden o Plantilla podría tener un desarrollo infinito. ¿Desea "
                                                     "abortar la construcción del mismo?"),
                                      QStringLiteral("NO"), respuesta);
            if (respuesta == QLatin1String("SI")) break;
        }
        if (nivelMaximo > 100) {
            MensajeSegunSilencio(QStringLiteral("¡ El árbol de ésta Orden o Plantilla tiene un desarrollo excesivo !"));
            break;
        }
        const int cuenta = TreeView1->ItemCount();
        bool agregado = false;
        for (int i = 1; i <= cuenta; ++i) {
            TOutlineNode *nodo = TreeView1->Items(i);
            nivelMaximo = qMax(nivelMaximo, nodo->Level() - 1);
            if (nodo->HasItems()) continue;
            for (const QString &h : Hijos(nodo->Text, esPlantilla)) {
                TreeView1->AddChildNode(nodo, h);
                ListaOrdenes += QStringLiteral("\r\n") + h;
                agregado = true;
            }
        }
        if (!agregado) break;
    }
    if (Opciones.contains(QLatin1String("ConUd"))) FillTreeViewUd(ListaOrdenes, TreeView1, Opciones);
}

bool TMDFabricacion::FillTreeViewUd(const QString &ListaOrdenes, TOutline *TreeView1, const QString &Opciones)
{
    const QStringList lista = LineasDe(ListaOrdenes);
    if (lista.isEmpty() || !TreeView1) return false;
    const bool esPlantilla = Opciones.contains(QLatin1String("EsPlantilla"));
    const QString sufijo = esPlantilla ? QStringLiteral("P") : QString();
    bool agregado = false;
    for (const QString &linea : lista) {
        TOutlineNode *nodo = NodoConTexto(TreeView1, linea);
        if (!nodo) continue;
        while (EsNodoDeUnidadesOT(nodo->GetFirstChild())) TreeView1->Delete(nodo->GetFirstChild()->Index());
        QString clave;
        if (esPlantilla) {
            clave = QStringLiteral("CodigoPlantilla = ") + Literal(nodo->Text);
        } else {
            int orden = 0;
            if (!produccion::EnteroDe(nodo->Text, orden)) continue;
            clave = QStringLiteral("NumeroOrden = ") + QString::number(orden);
        }
        const struct
        {
            const char *opcion, *tabla, *codigo, *prefijo;
        } clases[] = {{"ConUdInternas", "UDADINT", "CodigoOperacion", "Ud.Int: "},
                      {"ConUdExternas", "UDADEXT", "CodigoOperacion", "Ud.Ext: "},
                      {"ConUdComerciales", "UDADCOM", "CodigoArticulo", "Ud.Com: "}};
        for (const auto &c : clases) {
            if (!Opciones.contains(QLatin1String(c.opcion))) continue;
            const QString codigo = QString::fromLatin1(c.codigo);
            const auto q = produccion::Consulta(QStringLiteral("SELECT Unidad, ") + codigo + QStringLiteral(", Descripcion FROM ")
                                                + QString::fromLatin1(c.tabla) + sufijo + QStringLiteral(" WHERE ") + clave
                                                + QStringLiteral(" ORDER BY Unidad, ") + codigo + QStringLiteral(", Descripcion"));
            QStringList captions;
            for (; q && !q->Eof(); q->Next())
                captions << CaptionUnidad(QString::fromLatin1(c.prefijo), q->Fields().at(0)->AsString(), q->Fields().at(1)->AsString(),
                                          q->Fields().at(2)->AsString());
            for (auto it = captions.crbegin(); it != captions.crend(); ++it) {
                TreeView1->AddChildNodeFirst(nodo, *it);
                agregado = true;
            }
        }
    }
    return agregado;
}

bool TMDFabricacion::EsNodoDeUnidadesOT(const TOutlineNode *Nodo)
{
    return Nodo && Nodo->Text.startsWith(QLatin1String("Ud."));
}

bool TMDFabricacion::EsNodoOTConUnidades(const TOutlineNode *Nodo)
{
    return Nodo && Nodo->HasItems() && EsNodoDeUnidadesOT(Nodo->GetFirstChild());
}

QString TMDFabricacion::GetOTHijas(int NumeroOrden, const QString &)
{
    if (NumeroOrden == 0) return QString();
    TOutline arbol;
    GetTreeViewOT(QString::number(NumeroOrden), &arbol, QString());
    QString resultado;
    for (int i = 1; i <= arbol.ItemCount(); ++i) resultado += arbol.Items(i)->Text + u'|';
    return resultado;
}

QString TMDFabricacion::CrearPlantillaDesdeOT(int NumeroOrden)
{
    if (OperacionesImplementadasFabricacionExt().contains(QLatin1String(":CrearPlantillaDesdeOT:"))) return QString();
    for (TKRMTable *t : {Plantilla, UdadINTP, UdadEXTP, UdadCOMP})
        if (!AbrirEIniciarTabla(t)) return QString();
    QString codigo = produccion::PrimerDato(QStringLiteral("SELECT Descripcion FROM ORDENF WHERE NumeroOrden = ")
                                            + QString::number(NumeroOrden))
                         .toString();
    PreguntaSegunSilencio(QStringLiteral("Introduzca el Código de la nueva Plantilla:"), codigo);
    if (codigo.isEmpty()) return QString();

    TOutline arbol;
    GetTreeViewOT(QString::number(NumeroOrden), &arbol, QString());
    QString resultado;
    {
        // Every row of the copy or none.
        UnidadTrabajoServicio unidad;
        try {
            for (int i = 1; i <= arbol.ItemCount(); ++i) {
                const TOutlineNode *nodo = arbol.Items(i);
                const QString propio = i == 1 ? codigo : codigo + u'-' + QString::number(i - 1);
                QString padre;
                if (const TOutlineNode *p = nodo->Parent()) padre = p->Index() == 1 ? codigo : codigo + u'-' + QString::number(p->Index() - 1);
                int orden = 0;
                if (!produccion::EnteroDe(nodo->Text, orden)) throw std::runtime_error("Error ejecutando Query ORDENF");
                if (produccion::NumeroDe(produccion::PrimerDato(QStringLiteral("SELECT COUNT(*) FROM ORDENF WHERE NumeroOrden = ")
                                                                + QString::number(orden)))
                    == 0)
                    throw std::runtime_error("Error ejecutando Query ORDENF");
                CopiarFilas(QStringLiteral("ORDENF"), QStringLiteral("ORDENFP"), orden, propio, padre, true,
                            QStringLiteral("Error ejecutando Query ORDENF"));
                CopiarFilas(QStringLiteral("UDADINT"), QStringLiteral("UDADINTP"), orden, propio, padre, false,
                            QStringLiteral("Error ejecutando Query UDADINTP"));
                CopiarFilas(QStringLiteral("UDADEXT"), QStringLiteral("UDADEXTP"), orden, propio, padre, false,
                            QStringLiteral("Error ejecutando Query UDADEXTP"));
                CopiarFilas(QStringLiteral("UDADCOM"), QStringLiteral("UDADCOMP"), orden, propio, padre, false,
                            QStringLiteral("Error ejecutando Query UDADCOMP"));
            }
            if (!unidad.Terminar(true)) resultado = QStringLiteral("Error ejecutando Query ORDENF");
        } catch (const std::exception &e) {
            unidad.Deshacer();
            resultado = QString::fromStdString(e.what());
        }
    }
    for (TKRMTable *t : {Plantilla, UdadINTP, UdadEXTP, UdadCOMP}) t->Close();
    return resultado;
}
