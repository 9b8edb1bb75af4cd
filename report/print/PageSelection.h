#pragma once
// Which prepared pages are printed, in which order.
