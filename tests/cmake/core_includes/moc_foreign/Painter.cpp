#include "Painter.h"

#include "moc_Painter.cpp"
