#pragma once
// TfPRODOIMP: "Arbol del Componentes por Implosión", where a component is used: for an article
// (and optionally one of its routes) every article route whose bill of materials holds it, one
// level deep, with the quantity per unit of that parent, the unit of measure and the
// description. The window frees itself when closed.
//
// Other windows open it by class name, set the article selector (property "Text" of
// EditCodigoArticulo), empty the route box (property "Text" of EditCodigoRuta) and run
// EditCodigoArticuloClick.
#include "platform/ui/Form.h"

#include <QString>

class TDBLookupComboBox;
class TEdit;
class TKRMDataSource;
class TKRMQuery;
class TMenuItem;
class TOutlineView;
class TPopupMenu;
class TSpeedButton;
namespace Ui {
class TfPRODOIMP;
}

class TfPRODOIMP : public TForm
{
    Q_OBJECT
public:
    explicit TfPRODOIMP(QObject *Owner = nullptr);
    ~TfPRODOIMP() override;

    TKRMQuery *Articulo = nullptr;
    TKRMDataSource *DSArticulo = nullptr;

    TDBLookupComboBox *EditCodigoArticulo = nullptr;
    TEdit *EditDescripcionArticulo = nullptr;
    TEdit *EditCodigoRuta = nullptr;
    TOutlineView *Outline1 = nullptr;
    TSpeedButton *pbSalir = nullptr;

    TPopupMenu *PopupMenu1 = nullptr;
    TMenuItem *LetraPequena1 = nullptr;
    TMenuItem *Imprimir1 = nullptr;

    bool HaHechoClic = false;

    QString CodigoArticulo() const;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    // The article picked: the tree.
    Q_INVOKABLE void EditCodigoArticuloClick(QObject *Sender);
    Q_INVOKABLE void EditCodigoArticuloCloseUp(QObject *Sender);
    // Leaving the route box: the tree.
    Q_INVOKABLE void EditCodigoRutaExit(QObject *Sender);
    Q_INVOKABLE void LetraPequena1Click(QObject *Sender);
    Q_INVOKABLE void Imprimir1Click(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);

    Q_INVOKABLE void ConstruirArbol();

private:
    Ui::TfPRODOIMP *ui;
};
