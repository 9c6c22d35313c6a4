// A reading of a regional amount with Qt's point-only reader, unmarked: the check refuses it.
#include <QString>

double ImporteSinLector()
{
    return QString("1,5").toDouble();
}
