#pragma once
// A core header found only through the core's private include folder.
