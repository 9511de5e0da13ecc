// Reads Gerber and Excellon files with gerber-parser and gerber-plotter, an
// independent implementation of both formats, and prints every warning and
// error either gives, one line each; nothing for clean files. With --json it
// also prints each file's image bounds and the count of shapes it plotted.
// With --swap-drill-defaults the parser's fallback number formats for drill
// files without one (2.4 for inch, 3.3 for millimetres) are swapped, so a
// file that is only read right by that guess is read wrong.
'use strict'
const fs = require('fs')
const Module = require('module')
const path = require('path')

let args = process.argv.slice(2)
const flag = (name) => {
  const on = args.includes(name)
  args = args.filter((a) => a !== name)
  return on
}
const json = flag('--json')
if (flag('--swap-drill-defaults')) {
  const file = require.resolve('gerber-parser/lib/_parse-drill.js')
  const guess = "units === 'in' ? [2, 4] : [3, 3]"
  const source = fs.readFileSync(file, 'utf8')
  if (!source.includes(guess)) throw new Error('gerber-parser changed: no fallback format found')
  const m = new Module(file, module)
  m.filename = file
  m.paths = Module._nodeModulePaths(path.dirname(file))
  m._compile(source.replace(guess, "units === 'in' ? [3, 3] : [2, 4]"), file)
  m.loaded = true
  require.cache[file] = m
}
const gerberParser = require('gerber-parser')
const gerberPlotter = require('gerber-plotter')
const files = args

function read(file) {
  return new Promise((resolve) => {
    const parser = gerberParser()
    const plotter = gerberPlotter()
    const report = { file, shapes: 0, box: null, problems: [] }
    const problem = (who) => (w) => report.problems.push(`${file}: ${who} line ${w.line}: ${w.message}`)
    parser.on('warning', problem('parser'))
    plotter.on('warning', problem('plotter'))
    const failed = (e) => {
      report.problems.push(`${file}: ${e.message}`)
      resolve(report)
    }
    parser.on('error', failed)
    plotter.on('error', failed)
    plotter.on('data', (d) => {
      if (d.type === 'shape' || d.type === 'pad' || d.type === 'fill' || d.type === 'stroke')
        report.shapes += 1
      if (d.type === 'size') report.box = { box: d.box, units: d.units }
    })
    plotter.on('end', () => resolve(report))
    fs.createReadStream(file).pipe(parser).pipe(plotter)
  })
}

;(async () => {
  for (const file of files) {
    const r = await read(file)
    for (const p of r.problems) console.log(p)
    if (json) console.log(JSON.stringify({ file: r.file, shapes: r.shapes, size: r.box }))
  }
})()
