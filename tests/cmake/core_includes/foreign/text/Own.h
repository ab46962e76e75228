#pragma once
// A core header: the fixture's own.
