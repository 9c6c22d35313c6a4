// The shared fields, columns and popup menu of the warehouse consultations.
#include "warehouse/ConsultaAlmacen.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/dialogos/Genefilt.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/NumericFields.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Form.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"

#include <QCoreApplication>
#include <QKeySequence>

namespace consulta_almacen {

// Name, size and kind are set before the field joins the data set, so it arrives there fully
// described. Formato takes effect only on numeric fields; on other types it is ignored without
// notice.
void CrearCampos(TDataSet *Datos, std::initializer_list<TCampo> Campos)
{
    for (const TCampo &c : Campos) {
        TField *f = CreateFieldOfType(c.Tipo, Datos);
        f->SetFieldName(QString::fromLatin1(c.Nombre));
        f->SetSize(c.Tamano);
        if (c.Calculado) f->SetFieldKind(TFieldKind::fkCalculated);
        f->SetDataSet(Datos);
        if (c.Formato)
            if (auto *n = qobject_cast<TNumericField *>(f)) n->SetDisplayFormat(QString::fromLatin1(c.Formato));
    }
}

void CrearColumnas(TKRMDBGrid *Grid, std::initializer_list<TColumna> Columnas)
{
    for (const TColumna &c : Columnas) {
        TColumn *col = Grid->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.Campo));
        // Titles are read as UTF-8 because they may carry accents, whereas field names go through
        // Latin-1.
        col->Title().SetCaption(QString::fromUtf8(c.Titulo));
        if (c.Ancho > 0) col->SetWidth(c.Ancho);
    }
}

namespace {

// The object name is part of how an item works, not just a label: the filters by value are told
// apart by it, so renaming one of those items changes or breaks its filter.
TMenuItem *NuevoItem(QObject *Owner, const char *Nombre, const QString &Titulo, std::function<void(QObject *)> Accion)
{
    auto *m = new TMenuItem(Owner);
    m->setObjectName(QString::fromLatin1(Nombre));
    m->SetCaption(Titulo);
    m->OnClick = std::move(Accion);
    return m;
}

} // namespace

// Builds the menu, attaches it to the grid and returns pointers to its items, so the form can keep
// them and AnadirItem can find the last one. The handlers hold Form, Grid and Datos as plain
// pointers, so those objects must live as long as the menu can be used. Either callback may be
// empty.
TMenuFiltros CrearMenuFiltros(TForm *Form, TKRMDBGrid *Grid, TDataSet *Datos, std::function<void()> TrasFiltrarPorValor,
                              std::function<void()> Cancelar)
{
    TMenuFiltros m;
    m.Menu = new TPopupMenu(Form);
    m.Menu->setObjectName(QStringLiteral("PopupMenu1"));
    // Captures m by reference, which holds only because it is used while this function runs; the
    // click handlers outlive the call and therefore capture by value. The menu must already exist
    // when it is called.
    const auto anadir = [&m](TMenuItem *item, const char *atajo) {
        if (atajo) item->SetShortCut(QKeySequence(QString::fromLatin1(atajo)));
        m.Menu->Items()->Add(item);
        return item;
    };
    m.FiltrarRegistros = anadir(NuevoItem(Form, "FiltrarRegistros1", QStringLiteral("&Filtrar Registros..."),
                                          [Datos](QObject *) {
                                              // The dialog is created at the first use and kept in
                                              // a global. Its owner is the application, not this
                                              // form, so it can go on serving others after the
                                              // form is closed.
                                              if (!fGENEFILT) fGENEFILT = new TfGENEFILT(QCoreApplication::instance());
                                              fGENEFILT->FiltrarRegistros(Datos);
                                          }),
                                nullptr);
    // The kernel tells the comparison by the item's name.
    const auto porValor = [Grid, TrasFiltrarPorValor](QObject *Sender) {
        if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.FiltrarRegistrosporValorClick"));
        // The callback runs only when the kernel reports that a filter was applied; a false result
        // leaves the form untouched.
        if (fGENEINIC->FiltrarRegistrosporValorClick(Sender, Grid, QString()) && TrasFiltrarPorValor) TrasFiltrarPorValor();
    };
    m.PorValorIgualA = anadir(NuevoItem(Form, "FiltrarRegistrosporValorIgualA",
                                        QStringLiteral("Filtrar Registros por Valor &Igual a..."), porValor),
                              "Ctrl+I");
    m.PorValorDesde = anadir(NuevoItem(Form, "FiltrarRegistrosporValorDesde",
                                       QStringLiteral("Filtrar Registros por Valor &Desde..."), porValor),
                             "Ctrl+D");
    m.PorValorHasta = anadir(NuevoItem(Form, "FiltrarRegistrosporValorHasta",
                                       QStringLiteral("Filtrar Registros por Valor &Hasta..."), porValor),
                             "Ctrl+H");
    m.CancelarFiltros = anadir(NuevoItem(Form, "CancelarFiltros1", QStringLiteral("&Cancelar Filtros"),
                                         [Cancelar](QObject *) {
                                             if (Cancelar) Cancelar();
                                         }),
                               nullptr);
    m.RestaurarConfiguracion = anadir(NuevoItem(Form, "RestaurarConfiguracionOriginalRejilla1",
                                                QStringLiteral("&Restaurar Configuración Original Rejilla"),
                                                [Form, Grid](QObject *) {
                                                    if (!ModuloDatos)
                                                        throw ENoDisponible(QStringLiteral("TModuloDatos.EliminarConfiguracionGrid"));
                                                    // The form's name is read at the click, not when the
                                                    // menu is built, so the layout removed is that of
                                                    // the name the form has at that moment.
                                                    ModuloDatos->EliminarConfiguracionGrid(Form->objectName(), Grid);
                                                }),
                                      nullptr);
    Grid->SetPopupMenu(m.Menu);
    return m;
}

// The restoring item is taken out and put back after the new one, so it stays last however many
// are added: adding A and then B ends the menu with A, B and the restoring item. Menu must come
// from CrearMenuFiltros, since its parent becomes the owner of the new item.
TMenuItem *AnadirItem(const TMenuFiltros &Menu, const char *Nombre, const QString &Titulo, std::function<void(QObject *)> Accion)
{
    TMenuItem *item = NuevoItem(Menu.Menu->parent(), Nombre, Titulo, std::move(Accion));
    Menu.Menu->Items()->Remove(Menu.RestaurarConfiguracion);
    Menu.Menu->Items()->Add(item);
    Menu.Menu->Items()->Add(Menu.RestaurarConfiguracion);
    return item;
}

// Red sits in the low byte, so clRojo, 0x0000FF, becomes QColor(255, 0, 0) and clAzul, 0xFF0000,
// becomes QColor(0, 0, 255).
QColor ColorAdaptado(int Color)
{
    int adaptado = Color;
    try {
        // Without the kernel form, or when it raises ENoDisponible, the colour passes through
        // unadapted; other exceptions reach the caller.
        if (fGENEINIC) adaptado = fGENEINIC->GetBetterColor(Color);
    } catch (const ENoDisponible &) {
    }
    // A result of 0 for a colour that is not black is taken as "no adapted colour", so the
    // original is kept and does not turn black.
    if (adaptado == 0 && Color != 0) adaptado = Color;
    return QColor(adaptado & 0xFF, (adaptado >> 8) & 0xFF, (adaptado >> 16) & 0xFF);
}

} // namespace consulta_almacen
