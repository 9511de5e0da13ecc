// What @tracespace/identify-layers (the file-name rules viewers and fab
// upload pages use) takes each named file for: one line per name, the name,
// a tab, and "type side" ("null null" when it is no Gerber or drill file).
'use strict'
const { identifyLayers } = require('@tracespace/identify-layers')

const names = process.argv.slice(2)
const found = identifyLayers(names)
for (const name of names) console.log(`${name}\t${found[name].type} ${found[name].side}`)
