#pragma once
// A core header where a path through the link would land if ".." were tidied away.
