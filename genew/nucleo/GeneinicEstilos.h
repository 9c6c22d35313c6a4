#pragma once
// The application's style: a style file "Styles/<name>.vsf" of the program folder holds Qt
// style-sheet text, and, inside comments, the colours the style gives the system colours and
// its own elements, one per line as name "=" "$00BBGGRR":
//
//   /* clBtnFace=$00F2EEEC
//      scPanel=$00F2EEEC  scEdit=…  scListView=…  sfGridItemNormal=…  sfTextLabelNormal=… */
//
// System colours are named as the constants "clBtnFace", "clWindow", "clWindowText", …; style
// elements are "scPanel", "scEdit", "scListView" (backgrounds) and "sfGridItemNormal",
// "sfTextLabelNormal" (font colours). The loaded style is applied to the application and stays
// active for the rest of the run.
//
// A control's style elements ("font", "client", "border") are the dynamic property
// "StyleElements" (a text list; all three when unset). Without "client" the control's property
// "SinEstiloCliente" is true, and the style sheets paint such a control with its own palette
// instead of the style's background.
#include <QHash>
#include <QString>
#include <QStringList>

class QWidget;

struct TEstiloAplicacion
{
    QString Nombre;           // empty: the plain look
    QString Hoja;             // the style-sheet text
    QHash<QString, int> Colores;
};

// Reads a style file: its sheet and its colours. False when it cannot be read.
bool LeerArchivoEstilo(const QString &Archivo, TEstiloAplicacion &Estilo);
// Loads the style file and makes it the application's style under that name; false (and the
// active style unchanged) when the file cannot be read.
bool CargarEstiloAplicacion(const QString &Archivo, const QString &Nombre);
// Back to the plain look.
void RestablecerEstiloAplicacion();
const TEstiloAplicacion &EstiloActivo();
// The active style's name as the application reports it: "Windows" for the plain look.
QString NombreEstiloActivo();

// The index of a system colour constant ("clBtnFace" → 15), -1 for other names.
int IndiceColorSistema(const QString &Nombre);
// The active style's value of a colour: a system colour the style names gives the style's
// value, any other system colour its value on this desktop, other colours themselves.
int ColorSistemaEstilo(int Color);
// The active style's colour of one of its elements ("scPanel" …), Defecto when it has none.
int ColorElementoEstilo(const QString &Elemento, int Defecto);

QStringList ElementosEstilo(const QWidget *Control);
void AsignarElementosEstilo(QWidget *Control, const QStringList &Elementos);

// System colours (0x80000000 plus the index of the colour).
inline constexpr int kColorSistema = int(0x80000000u);
inline constexpr int clScrollBar = kColorSistema | 0;
inline constexpr int clWindow = kColorSistema | 5;
inline constexpr int clWindowText = kColorSistema | 8;
inline constexpr int clBtnFace = kColorSistema | 15;
inline constexpr int clInfoBk = kColorSistema | 24;
inline constexpr int clInactiveCaption = kColorSistema | 3;
