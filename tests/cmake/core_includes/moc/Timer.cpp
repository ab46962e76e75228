#include "Timer.h"

#include "moc_Timer.cpp"
